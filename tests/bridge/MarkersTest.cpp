// Which of a sequence's markers reach the writer's timeline, and as what.
#include "ExportRunFixture.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/host/ExportSuites.h"

namespace Tessaro::Testing {
namespace {

using Host::CuePoint;
using Host::Marker;
using StringUtils::VUTF16ToUTF8;

// Runs exports of a scripted sequence and compares the items that end up on the writer's timeline,
// one line of text for each. A test fills mSequence.markers, then Export names the file type,
// opens an exporter, sets its streams and hands over to ExportRange, which exports and reads the
// timeline back through Describe. The first line expected is this start item whenever markers are
// written at all, so an empty list means that nothing reached a timeline. Times in these lines
// count from the start of the exported range, in units of 100 ns, so 10000000 is one second.
constexpr char kStartItem[] = "0x8 at 0";
constexpr u32 kChapter = MarkerSuite::kChapterMarker;

/// The kind and the time in 100 ns, then whatever else the item has.
std::string Describe(const VTimelineItem& item, const TessTimeCode& time)
{
    // Tells only of a wrong kind of time and goes on, so the line is still built and the
    // comparison fails as well.
    EXPECT_EQ(time.kind, TessTimeCode::kHundredNanos);
    std::ostringstream line;
    // showbase puts 0x before any kind but zero, which is why a bare marker is expected as "0 at
    // 0" and not as "0x0 at 0".
    line << std::showbase << std::hex << item.kind << std::dec << " at " << time.value;
    if (item.duration != TessTimeCode::HundredNanos(0))
        line << " for " << item.duration.value;
    // The text goes by its length, while the name below ends at its terminator and may also be
    // null.
    if (item.textLength != 0)
        line << " text=" << VUTF16ToUTF8({item.text, item.textLength});
    if (item.name && *item.name)
        line << " name=" << VUTF16ToUTF8(item.name);
    // The size is in bytes and counts the terminator, at which the reading stops: "a.html" is 7
    // units of 2 bytes, hence blob[14].
    if (item.blobSize != 0)
        line << " blob[" << item.blobSize << "]=" << VUTF16ToUTF8(reinterpret_cast<char16_t*>(item.blob));
    // The parameters are an array of pointers to pairs. A pair with an empty value keeps its
    // colon, as in "empty:".
    for (const VNameValuePair* pair : std::span(item.params, item.paramCount))
        line << ' ' << VUTF16ToUTF8(TextOrEmpty(pair->name)) << ':' << VUTF16ToUTF8(TextOrEmpty(pair->value));
    return line.str();
}

class Markers : public InstanceFixture {
protected:
    // The range starts at one second and not at zero, so a time that was not made relative to the
    // start would come out 10000000 too large.
    static constexpr HostTicks kStart = kSecond;
    static constexpr HostTicks kEnd = 3 * kSecond;

    /// Exports from `kStart` to `kEnd` as a file type of that name, and describes the writer's timeline.
    Lines Export(const char16_t* formatName, Host::Streams streams = {.video = true})
    {
        // Opens an exporter on each call, so a test can loop over formats without carrying
        // anything over from the previous one itself.
        mWriter.fileTypes[0].name = formatName;
        Open().SetStreams(streams);
        return ExportRange();
    }

    /// The same with the exporter that is open.
    Lines ExportRange(const Host::ExportOptions& range = {.start = kStart, .end = kEnd})
    {
        // The export has to succeed whatever becomes of the markers: one that is dropped is no
        // error.
        EXPECT_EQ(mExporter->Export(mSandbox.Path("out.tst"), range), 0);
        // Cue data that was taken from the host during the export must all have been given back by
        // now.
        EXPECT_EQ(mExporter->State().GetOutstanding().cues, 0u);

        Lines lines;
        const auto timeline = Writer().timeline;
        // Without a timeline the count falls back to 0, so such a run yields an empty list instead
        // of a failure here.
        for (u32 index = 0; index < ValueOr(0, timeline, &IVTimeline::GetItemCount); ++index) {
            // Only the first element is the item itself. The other seven are room for the texts
            // and parameters that are packed behind it, and size tells how many bytes there are in
            // all.
            VTimelineItem packed[8];
            u32 size = sizeof packed;
            TessTimeCode time;
            Check(timeline->GetItem(index, packed, &size, &time));
            lines.push_back(Describe(packed[0], time));
        }
        return lines;
    }
};

TEST_F(Markers, ThoseInTheRangeAreTimedFromItsStartWithBothEndsIncluded)
{
    // Two markers lie one tick outside the range and drop out. The other three, at 1, 2 and 3
    // seconds, become 0, 10000000 and 20000000. Each has a cue, since F4V takes its items from
    // cues.
    for (const HostTicks time : {kStart - 1, kStart, kStart + kSecond, kEnd, kEnd + 1})
        mSequence.markers.push_back({.start = time, .type = kChapter, .title = "M", .cue = CuePoint{}});

    for (const auto& [format, kind] : {std::pair<const char16_t*, std::string>(u"Any", "0x10001"),
                                       {u"MPEG2-DVD", "0x10001"},
                                       {u"F4V", "0x20"}}) {
        const Lines expected{kStartItem, kind + " at 0 text=M", kind + " at 10000000 text=M",
                             kind + " at 20000000 text=M"};
        EXPECT_EQ(Export(format), expected);
        // An export of sound alone has to carry the same markers as one of the picture.
        EXPECT_EQ(Export(format, {.audio = true}), expected);
    }
}

TEST_F(Markers, TakeTheFormatOfTheFileTypeThatTheHostOpened)
{
    // The two formats give different kinds for the same marker, 0x10001 and 0x20, so the result
    // tells which file type was used.
    mWriter.fileTypes = {{.name = u"Any"}, {.name = u"F4V"}};
    mSequence.markers = {{.start = kStart, .type = kChapter, .title = "M", .cue = CuePoint{}}};
    const Host::FileType second = FileTypes().at(1);
    // The writer cannot say which type it has selected until it is set up.
    Calls().Fail("GetSelectedFileType");
    Open(second).SetStreams({.video = true});
    // Ends the failure before the export, so it covers the opening alone. The format must
    // therefore be known from the file type that was passed to Open.
    Calls().Reset();
    EXPECT_EQ(ExportRange(), (Lines{kStartItem, "0x20 at 0 text=M"}));
}

TEST_F(Markers, APlainOneCarriesItsDurationNameAndLink)
{
    // With a link a plain marker is expected as 0x2, whereas the linkless ones in the last test of
    // this file are 0x10001. Half a second gives the 5000000, and the umlaut shows that the text
    // is converted from UTF-8 and not widened byte by byte.
    mSequence.markers = {
        {.start = kStart, .duration = kSecond / 2, .comment = "Grüße", .itemName = "Item", .link = "a.html"}};
    EXPECT_EQ(Export(u"Any"), (Lines{kStartItem, "0x2 at 0 for 5000000 text=Grüße name=Item blob[14]=a.html"}));
}

TEST_F(Markers, TheLabelDependsOnTheFormat)
{
    const struct {
        const char16_t* format;
        // An absent text and an empty one count differently. With "Any" an absent comment gives
        // way to the title, but an empty one yields "Untitled" despite the title. With Windows
        // Media an absent title gives way to the comment, but an empty one drops the marker.
        std::optional<std::string> title, comment;
        const char* item; ///< Null when the marker is dropped.
    } kCases[] = {
        {u"Any", "Title", "Comment", " text=Comment"},
        {u"Any", "Title", {}, " text=Title"},
        {u"Any", "Title", "", " text=Untitled"},
        {u"Any", {}, {}, " text=Untitled"},
        {u"Any", "Title", "ThisIsAChapterMarkerFlag", " text=Title"},
        {u"Windows Media", "Title", "Comment", " text=Title"},
        {u"Windows Media", {}, "Comment", " text=Comment"},
        {u"Windows Media", "", "Comment", nullptr},
        {u"MPEG2-DVD", "Title", "Comment", " text=Title"},
        {u"MPEG2 Blu-ray", {}, "Comment", " text=Comment"},
        {u"H.264 Blu-ray", {}, {}, " text=Untitled"},
        {u"H.264 Blu-ray", "", "Comment", ""},
    };
    for (const auto& [format, title, comment, item] : kCases) {
        mSequence.markers = {{.start = kStart, .type = kChapter, .title = title, .comment = comment}};
        Lines expected{kStartItem};
        // An empty string still expects an item, one without a text, as for the Blu-ray case with
        // an empty title. Only null expects no item.
        if (item)
            expected.push_back("0x10001 at 0" + std::string(item));
        EXPECT_EQ(Export(format), expected) << VUTF16ToUTF8(format);
    }
}

TEST_F(Markers, ADiscTakesChaptersOnlyAndNeitherTheirDurationNorTheirLink)
{
    const Marker chapter{.start = kStart,
                         .duration = kSecond,
                         .type = kChapter,
                         .title = "Intro",
                         .itemName = "One",
                         .link = "a"};
    // The marker without a type and the one of type 2 are left out. The chapter keeps its title
    // and name, but neither its second of duration nor its link shows up.
    mSequence.markers = {
        {.start = kStart, .title = "Plain"}, chapter, {.start = kStart, .type = 2, .title = "Web"}};
    for (const char16_t* format : {u"MPEG2-DVD", u"MPEG2 Blu-ray", u"H.264 Blu-ray"})
        EXPECT_EQ(Export(format), (Lines{kStartItem, "0x10001 at 0 text=Intro name=One"}));
}

TEST_F(Markers, CuePointsCarryTheirParametersAndBecomeBareMarkersWithoutTheirSuite)
{
    // The second parameter has an empty value and must still arrive, as a pair and not as a gap.
    const CuePoint event{.parameters = {{u"scene", u"4"}, {u"empty", u""}}};
    mSequence.markers = {{.start = kStart, .duration = kSecond, .title = "Go", .cue = event},
                         {.start = kStart, .title = "No cue", .itemName = "Item"},
                         {.start = kEnd, .cue = CuePoint{.type = 1}}};
    // FLV leaves out the marker without a cue. The type of the cue decides the kind: 0x20 for the
    // default, 0x40 for type 1.
    EXPECT_EQ(Export(u"FLV"),
              (Lines{kStartItem, "0x20 at 0 for 10000000 text=Go scene:4 empty:", "0x40 at 20000000"}));

    Calls().Fail("AcquireSuite(GlintCueMarkerData Suite");
    // With no suite to read cues from, the marker that has none is no longer left out. All three
    // appear with kind 0, keeping time, duration and name but losing text and parameters.
    EXPECT_EQ(Export(u"FLV"), (Lines{kStartItem, "0 at 0 for 10000000", "0 at 0 name=Item", "0 at 20000000"}));
}

TEST_F(Markers, TheExportGoesOnWithoutATimelineOrAMarkerSuiteAndGivesItsSuitesBack)
{
    mSequence.markers = {{.start = kStart, .title = "M"}};
    mWriter.offers.timeline = false;
    EXPECT_EQ(Export(u"Any"), Lines{});
    // Without a timeline the three suites have been acquired nonetheless, and each has to be
    // released.
    EXPECT_EQ(Calls().Count("ReleaseSuite"), 3u);

    mWriter.offers.timeline = true;
    Calls().Fail("AcquireSuite(Marker Suite");
    EXPECT_EQ(Export(u"Any"), Lines{});
    // The marker suite was never acquired here, so releasing it too would be one release too many.
    // Only the other two may be listed.
    EXPECT_EQ(Calls().Only({"ReleaseSuite"}), (Lines{"host.ReleaseSuite(GlintCueMarkerData Suite, 1)",
                                                     "host.ReleaseSuite(Stagehand Time Suite, 1)"}));
}

TEST_F(Markers, ACueTextIsTakenUpToAMebibyteLong)
{
    // A mebibyte of UTF-16 is 524288 units. The loop tries exactly that and one unit more.
    constexpr size_t kLongest = (size_t{1} << 20) / sizeof(char16_t);
    mWriter.fileTypes[0].name = u"FLV";
    for (const size_t length : {kLongest, kLongest + 1}) {
        Open().SetStreams({.video = true});
        // The first marker is long in its title, the second in a parameter. One unit over the
        // limit, both are expected to go, the second in spite of its short title.
        mSequence.markers = {{.start = kStart, .title = std::string(length, 'n'), .cue = CuePoint{}},
                             {.start = kEnd,
                              .title = "Kept",
                              .cue = CuePoint{.parameters = {{u"p", std::u16string(length, u'v')}}}}};
        ASSERT_EQ(mExporter->Export(mSandbox.Path("out.tst"), {.start = kStart, .end = kEnd}), 0);

        // Read with a buffer of the size asked for, which the items here outgrow the usual one.
        Lines lines;
        const auto timeline = Writer().timeline;
        for (u32 index = 0; index < ValueOr(0, timeline, &IVTimeline::GetItemCount); ++index) {
            // The first call passes no buffer and a size of zero, and gets back the number of
            // bytes needed.
            u32 size = 0;
            TessTimeCode time;
            Check(timeline->GetItem(index, nullptr, &size, nullptr));
            // Counted in whole items so that the storage is aligned for one. The division rounds
            // down, and the extra item makes up for the remainder.
            std::vector<VTimelineItem> packed(size / sizeof(VTimelineItem) + 1);
            Check(timeline->GetItem(index, packed.data(), &size, &time));
            lines.push_back(Describe(packed[0], time));
        }
        const Lines expected = length == kLongest
                                   ? Lines{kStartItem, "0x20 at 0 text=" + std::string(length, 'n'),
                                           "0x20 at 20000000 text=Kept p:" + std::string(length, 'v')}
                                   : Lines{kStartItem};
        // Compared whole, so that a failure does not print a mebibyte.
        EXPECT_TRUE(lines == expected) << length << ": " << lines.size() << " items";
    }
}

TEST_F(Markers, ThoseWhoseStartOrDurationNoWholeNumberOf100NanosecondsHoldsAreSkipped)
{
    // On a host clock of one tick a second, 100 ns units outgrow 64 bits after about 29,000 years.
    mStdParms = WithChangedSuite<TimeSuite>(mStdParms, [](TimeSuite& suite) {
        // One tick is now a second, so a marker at tick 1 is expected at 10000000.
        suite.GetTicksPerSecond = [](HostTicks* ticks) {
            *ticks = 1;
            return kHostOK;
        };
    });
    // A second is 705600000 ticks on the usual clock, so this is about 1.4e12 ticks. Taken as
    // seconds and multiplied by 10000000 it passes the signed 64-bit limit of about 9.2e18, which
    // half of it would not.
    constexpr HostTicks kFar = 2048 * kSecond;
    // With frames as long as kFar the whole range from 0 to 2 * kFar is just two frames.
    mSequence.format.ticksPerFrame = kFar;
    mSequence.format.duration = 2 * kFar;
    mWriter.info[kInfoFrameRates] = Answer(0.0f, 1.0f);
    // "Late" fails by its start and "Long" by its duration, although its start would fit. "B"
    // comes after both, which shows that a skipped marker does not end the list.
    mSequence.markers = {{.start = 1, .title = "A"},
                         {.start = kFar, .title = "Late"},
                         {.start = 2, .duration = kFar, .title = "Long"},
                         {.start = 3, .title = "B"}};
    mWriter.fileTypes[0].name = u"Any";
    Open().SetStreams({.video = true});

    EXPECT_EQ(ExportRange({.start = 0, .end = 2 * kFar}),
              (Lines{kStartItem, "0x10001 at 10000000 text=A", "0x10001 at 30000000 text=B"}));
}

} // namespace
} // namespace Tessaro::Testing
