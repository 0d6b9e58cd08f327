/*
 * Checks the three summary lines, for video, audio and bitrate, that an exporter makes from a
 * description in XML and the state of a simulated writer. The helpers at the top build pieces of
 * that description as text; the fixture writes it to `bs.xml` in a sandbox, asks the exporter for
 * its summary and compares the result in UTF-8. A test sets `mSettings` before the exporter first
 * opens, because the writer gets a copy then. The vaults are shared rather than copied, so
 * properties added to them later still show. An empty line and "No Summary Available" are
 * different outcomes, and the tests keep them apart.
 */
#include "HeapInUse.h"
#include "platform/framework/DirectoryRegistry.h"
#include "platform/framework/Localizer.h"
#include "summary/BriefSummaryDocument.h"
#include "tessaro/PropertyIds.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/properties/Properties.h"
#include "tests/support/BridgeFixture.h"

#include <gmock/gmock.h>

#include <ctime>

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;

// What a line says when the description was read but gave it no text. A description that cannot be
// read leaves the line empty instead.
const std::string kNone = "No Summary Available";
constexpr u32 kCustom = 50;

/// A vault whose property 1 is `text`.
VInterfacePtr<CVPropertyVault> VaultSaying(const std::u16string& text)
{
    // Tests give each vault a different text under the same id, so the text in a line tells which
    // vault was read.
    auto vault = Make<CVPropertyVault>(nullptr);
    vault->Add<CVWStringProperty>({.id = 1}, {.value = text});
    return vault;
}

std::string Section(const std::string& name, const std::string& fields)
{
    return "<" + name + "><Fields>" + fields + "</Fields></" + name + ">";
}

// `writer` names the element for the family of the file type. The default fits the AVI code that
// the fixture sets; with another name the sections are not found and the lines say `kNone`.
std::string Description(const std::string& sections, const std::string& writer = "AVI")
{
    return "<ZELConfiguration><BriefSummary><" + writer + ">" + sections + "</" + writer +
           "></BriefSummary></ZELConfiguration>";
}

/// A Field that shows the property with that id in the writer's own vault.
std::string Property(u32 id, const std::string& attributes = {}, const std::string& nested = {})
{
    // The attributes go into the XML as they are, so their values stand in single quotes and must
    // not contain one.
    return "<Field PropVaultID='1' PropID='" + std::to_string(id) + "' " + attributes + ">" + nested +
           "</Field>";
}

/// `depth` Fields with `attributes`, each inside the one before, around `innermost`.
std::string Nested(size_t depth, const std::string& attributes, const std::string& innermost)
{
    // Nested(2, "A", "x") gives "<Field A><Field A>x</Field></Field>".
    std::string text;
    for (size_t level = 0; level < depth; ++level)
        text += "<Field " + attributes + ">";
    text += innermost;
    for (size_t level = 0; level < depth; ++level)
        text += "</Field>";
    return text;
}

// Fields with a fixed text, which need no vault. Tests use them as markers of what was shown and
// in which order.
const std::string kVBR = "<Field Text='' TextId='141'/>";
const std::string kCBR = "<Field Text='' TextId='142'/>";

// The Fields of a Video section, and the video line expected from them.
struct Case {
    std::string fields;
    std::string text;
};

// Holds a simulated writer, its settings and one exporter for the length of a test. Summaries
// within a test share that exporter, so the current group and changes to the writer carry over
// from one to the next.
class Summary : public BridgeFixture {
protected:
    Summary()
    {
        mWriter.fileTypes[0].fourCC = kFourCCAVI;
        // Runs when the writer is configured and takes `mSettings` as it is at that moment. Later
        // changes must go to the writer itself, as `mWriter.writers.Newest()` does.
        mWriter.configure = [this](WriterState& writer) { static_cast<WriterSettings&>(writer) = mSettings; };
    }

    // Opens the exporter at its first use. A test calls this by itself when it must have the
    // opening behind it, for instance before it makes calls fail or clears the record of calls.
    Host::Exporter& Exporter() { return mExporter ? *mExporter : Open(); }

    /// The video, audio and bitrate lines.
    Lines Summarize()
    {
        using StringUtils::VUTF16ToUTF8;
        const Host::Summary summary = Exporter().Summarize();
        return {VUTF16ToUTF8(summary.video), VUTF16ToUTF8(summary.audio), VUTF16ToUTF8(summary.bitrate)};
    }

    Lines Summarize(const std::string& file)
    {
        // Replaces the file of the summary before. The exporter reads it again for each summary,
        // so one test can try many descriptions.
        mSandbox.Write("bs.xml", file);
        return Summarize();
    }

    void ExpectTexts(const std::vector<Case>& cases)
    {
        // The cases run in order on the same exporter, and only the video line is compared. A
        // failure prints the Fields that caused it.
        for (const auto& [fields, text] : cases)
            EXPECT_EQ(Summarize(Description(Section("Video", fields)))[0], text) << fields;
    }

    // Must stay declared before `mSettings`, whose initializer reads it; members are initialized
    // in the order of their declaration.
    VInterfacePtr<CVPropertyVault> mVault = VaultSaying(u"writer");
    /// Copied into the writer at the first summary.
    WriterSettings mSettings{.writer = mVault};
};

// Vault 6 is the media of the line's own stream: "picture" for video, "sound" for audio. The
// bitrate line has no stream of its own and reads the video's. The sections stand in another order
// than the lines, which must not matter.
TEST_F(Summary, EachLineReadsItsOwnSectionAndStream)
{
    mSettings.video.media = VaultSaying(u"picture");
    mSettings.audio.media = VaultSaying(u"sound");
    const std::string media = "<Field PropVaultID='6' PropID='1'/>";

    EXPECT_THAT(Summarize(Description(Section("Bitrate", kCBR + media) + Section("Audio", media) +
                                      "<Video><Fields Prefix='Video: '>" + media + "</Fields></Video>")),
                ElementsAre("Video: picture", "sound", "CBR, picture"));
}

// The code is changed after the exporter is open, so the family has to be looked up at each
// summary. The last check shows that `kFourCCFLV` belongs to no family, even though "FLVN" finds
// the same FLVNative element.
TEST_F(Summary, FileTypesFindTheirFamily)
{
    const std::pair<u32, std::string> families[] = {
        {FourCC("h264"), "H264"},      {FourCC("QT  "), "QuickTime"},   {FourCC("F4VN"), "FLVNative"},
        {FourCC("F4VR"), "FLVReview"}, {FourCC("FLVN"), "FLVNative"},   {FourCC("aud "), "AudioOnly"},
        {FourCC("dvav"), "DVAVI"},     {FourCC("dvd "), "MPEG2-DVD"},   {FourCC("mbd "), "MPEG2-DVD"},
        {FourCC("mpg4"), "MPEG4"},     {FourCC("hbd "), "H264-BD"},     {FourCC("mpg1"), "MPEG1"},
        {FourCC("mpg2"), "MPEG2"},     {FourCC("rm  "), "RealMedia"},   {FourCC("svcd"), "MPEG2-SVCD"},
        {FourCC("vcd "), "MPEG1-VCD"}, {FourCC("wmv "), "WindowsMedia"}};
    Exporter();
    for (const auto& [fourCC, family] : families) {
        mWriter.fileTypes[0].fourCC = fourCC;
        EXPECT_EQ(Summarize(Description(Section("Video", kVBR), family))[0], "VBR") << family;
    }
    mWriter.fileTypes[0].fourCC = kFourCCFLV;
    EXPECT_THAT(Summarize(Description(Section("Video", kVBR), "FLVNative")), ElementsAre(kNone, kNone, kNone));
}

// When the writer offers a summary, the description is not consulted, not even for a line that the
// writer leaves empty: Audio stays `kNone` although the file would give "VBR". If preparing fails,
// the lines are empty rather than `kNone`.
TEST_F(Summary, AWritersOwnSummaryTakesPrecedence)
{
    mWriter.offers.summary = true;
    mWriter.summary = {{"Video", u"Own video"}, {"Audio", u""}, {"Bitrate", u"Own bitrate"}};
    EXPECT_THAT(Summarize(), ElementsAre("Own video", kNone, "Own bitrate"));
    EXPECT_THAT(Summarize(Description(Section("Audio", kVBR))), ElementsAre("Own video", kNone, "Own bitrate"));

    Calls().Fail("Prepare");
    EXPECT_THAT(Summarize(), ElementsAre("", "", ""));
}

TEST_F(Summary, FieldsShowWhatTheWriterSays)
{
    mSettings.muxer = VaultSaying(u"muxer");
    mSettings.video.codecs[0].properties = VaultSaying(u"video codec");
    mSettings.audio.codecs[0].properties = VaultSaying(u"audio codec");
    mWriter.passCounts[kVideoStream] = 2;
    // Vault 5 needs a group, and there is none here, so it shows nothing, like the unknown vault 7
    // and a Field without a vault. The value of CodecNameFromWriter is compared with its case:
    // "Audio" is not "audio" and gives the video codec. TextId 143 has no text of its own, though
    // it serves as a unit elsewhere.
    ExpectTexts({
        {"<Field PropID='1' PropVaultID='1' PropTypeID='x'/>", "writer"},
        {"<Field PropID='1' PropVaultID='2'/>", "muxer"},
        {"<Field PropID='1' PropVaultID='3'/>", "video codec"},
        {"<Field PropID='1' PropVaultID='4'/>", "audio codec"},
        {"<Field PropID='1' PropVaultID='5'/><Field PropID='1' PropVaultID='7'/><Field PropID='1'/>", kNone},
        {"<Field CodecNameFromWriter='audio'/><Field CodecNameFromWriter='Audio'/>", "Raw audio, Raw video"},
        {"<Field NumEncodingPasses=''/>", "2 Pass"},
        {"<Field Audiences=''/>", "Multiplexer:0"},
        {"<Field TargetName=''/><Field MoreThanOneAudience=''>" + kVBR + "</Field>", kNone},
        {kVBR + "<Field Text='' TextId='143'/>" + kCBR, "VBR, CBR"},
    });
}

// A group's own codec replaces the stream's, both in vault 3 and as the codec's name. Streams
// without one keep the writer's codec, hence "Slow, Raw audio". TargetName goes before the
// property that the same Field names.
TEST_F(Summary, FieldsShowTheCurrentGroupAndItsOwnCodec)
{
    const CodecSettings ownCodec{.id = 7, .name = u"Slow", .properties = VaultSaying(u"own codec")};
    mSettings.muxerTitle = u"Audiences";
    mSettings.groups = {
        {.id = 1, .name = u"Modem", .target = VaultSaying(u"56k"), .codecs = {{kVideoStream, ownCodec}}},
        {.id = 2, .name = u"Cable", .target = VaultSaying(u"8M")}};
    ExpectTexts({
        {"<Field Audiences=''/>", "Audiences:2"},
        {"<Field MoreThanOneAudience=''>" + kVBR + kCBR + "</Field>", "VBR"},
        {Property(1, "TargetName=''"), "Modem"},
        {"<Field PropID='1' PropVaultID='5'/><Field PropID='1' PropVaultID='3'/>", "56k, own codec"},
        {"<Field CodecNameFromWriter='video'/><Field CodecNameFromWriter='audio'/>", "Slow, Raw audio"},
    });

    Exporter().MakeDefaultParams();
    Exporter().NotifyChanged(u"");
    // The index 1 makes the second group current. Cable has no codec of its own, so the name falls
    // back to "Raw video".
    Exporter().NotifyChanged(u"TRVKVideoWidth", 1);
    ExpectTexts({{"<Field TargetName=''/><Field CodecNameFromWriter='video'/>", "Cable, Raw video"}});
    // Removes the group that is current. The index 1 now lies past the end, and the summary turns
    // to the first group. `mSettings` would have no effect here, as it was copied at the opening.
    mWriter.writers.Newest().groups.pop_back();
    ExpectTexts({{"<Field TargetName=''/>", "Modem"}});
}

// The condition needs at least two groups. With one, the nested VBR is left out and only the CBR
// beside it shows, while the count and the name of the group still appear.
TEST_F(Summary, OneAudienceIsNotMoreThanOne)
{
    mSettings.groups = {{.id = 1, .name = u"Modem"}};
    ExpectTexts({
        {"<Field Audiences=''/>", "Multiplexer:1"},
        {"<Field MoreThanOneAudience=''>" + kVBR + "</Field>" + kCBR, "CBR"},
        {"<Field TargetName=''/>", "Modem"},
    });
}

TEST_F(Summary, OnlyAnEditMakesItsGroupTheCurrentOne)
{
    auto media = Make<CVPropertyVault>(nullptr);
    media->Add<CVGroupProperty>({.id = kPropVideoCodecGroup});
    mSettings.video.media = media;
    mSettings.groups = {{.id = 1, .name = u"Modem", .target = VaultSaying(u"56k")},
                        {.id = 2, .name = u"Cable", .target = VaultSaying(u"8M")}};
    Exporter().MakeDefaultParams();
    Exporter().NotifyChanged(u"");
    const std::string file = Description(Section("Video", "<Field TargetName=''/>"));

    // None of these may move the current group, although each comes with the index 1: the codec
    // identifier, the deep color identifier and the empty one. The edit of the width below does
    // move it, which proves that the index itself is good.
    for (const char16_t* identifier : {u"TRVKVideoCodec", u"TRVKRenderDeepColor", u""}) {
        Exporter().NotifyChanged(identifier, 1);
        EXPECT_EQ(Summarize(file)[0], "Modem") << StringUtils::VUTF16ToUTF8(identifier);
    }
    Exporter().NotifyChanged(u"TRVKVideoWidth", 1);
    EXPECT_EQ(Summarize(file)[0], "Cable");
}

// Conditional shows the first nested Field in place of the property when the property has a text;
// with Not as well, when it has none. Not alone shows the property, or the nested Field if there
// is no property to show. A hidden property counts as a missing one.
TEST_F(Summary, FieldsChooseAmongNestedOnes)
{
    constexpr u32 kText = 1, kEmpty = 2, kHidden = 3, kMissing = 4;
    mVault->Add<CVWStringProperty>({.id = kEmpty});
    mVault->Add<CVWStringProperty>({.id = kHidden, .flags = 0}, {.value = u"hidden"});
    // A condition looks at the value before its replacements: ":x;" would turn the empty text into
    // "x", yet the nested Field stays out. Exclusion takes the first text found among all Fields
    // below it, so it reaches the VBR inside a Field whose property is missing. A Field without
    // any attribute shows nothing, whatever it contains.
    ExpectTexts({
        {Property(kText, "Conditional=''", kVBR + kCBR), "VBR"},
        {Property(kText, "Conditional='' Not=''", kVBR), kNone},
        {Property(kText, "Conditional=''"), kNone},
        {Property(kText, "Not=''", kVBR), "writer"},
        {Property(kEmpty, "Conditional='' Replacements=':x;'", kVBR), kNone},
        {Property(kEmpty, "Conditional='' Not=''", kVBR), "VBR"},
        {Property(kHidden, "", kVBR) + Property(kMissing, "Conditional=''", kVBR), kNone},
        {Property(kHidden, "Not=''", kVBR) + Property(kMissing, "Not=''", kCBR), "VBR, CBR"},
        {"<Field Separator=' / '>" + kVBR + Property(kEmpty) + kCBR + "</Field><Other>" + kVBR + "</Other>",
         "VBR / CBR, VBR"},
        {"<Field Exclusion=''>" + Property(kEmpty) + Property(kMissing) + kCBR + kVBR + "</Field>", "CBR"},
        {"<Field Exclusion=''>" + Property(kMissing, "", kVBR) + kCBR + "</Field>", "VBR"},
        {"<Field>" + kVBR + "</Field>", kNone},
    });
}

TEST_F(Summary, FieldsRewordAValue)
{
    const std::u16string texts[] = {u"Wide (16:9) (new)", u"Open (end", u"()",
                                    u" Upper_Field  first End_ \U0001F3AC_x"};
    for (u32 id = 10; const std::u16string& text : texts)
        mVault->Add<CVWStringProperty>({.id = id++}, {.value = text});
    // A replacement must match the whole value with its case, ends at a semicolon, and splits at
    // its first colon. For "writer", the entry "write:a" does not match, "odd" has no colon, and
    // "writer:b:c" gives "b:c" before "writer:d" is reached. "writer:b" without a closing
    // semicolon is not used. The combined case shows the order of the steps: replaced to "(a_b)",
    // picked to "a_b", shortened to "ab", then given its prefix and units.
    ExpectTexts({
        {Property(1, "Replacements='write:a;odd;writer:b:c;writer:d;'"), "b:c"},
        {Property(1, "Replacements='Writer:a;writer:b'"), "writer"},
        {Property(10, "PickFromBraces=''") + Property(11, "PickFromBraces=''"), "16:9, end"},
        {Property(12, "PickFromBraces=''") + Property(1, "PickFromBraces=''"), "writer"},
        {Property(13, "AbbrevateHypenSubStr=''"), " UF  first E \U0001F3ACx"},
        {Property(1,
                  "Prefix='' PrefixId='147' Units='' UnitsId='145' AbbrevateHypenSubStr='' PickFromBraces='' "
                  "Replacements='writer:(a_b);'"),
         "Max ab kbps"},
        {Property(1, "Units='' UnitsId='143'") + Property(1, "Units='' UnitsId='144'") +
             Property(1, "Units='' UnitsId='146'") + Property(1, "Units='' UnitsId='147'"),
         "writer Pass, writer fps, writer Mbps"},
        {Property(1, "Prefix='' PrefixId='152'") + Property(1, "Prefix='' PrefixId='146'"), "Quality writer"},
    });

    // The translated text decides where the value goes. Here it puts the value in front, so a
    // prefix may end up behind what it belongs to.
    mxocore::config::Localizer::Get().SetTranslations({{"$$$/ZELSettingsUI/BS_Prefix_Max", u"^1 at most"}});
    ExpectTexts({{Property(1, "Prefix='' PrefixId='147'"), "writer at most"}});
}

TEST_F(Summary, EveryDataTypeHasItsText)
{
    std::vector<Case> cases;
    // Gives each property the next free id, from 100 on, and the Field that shows it. The id
    // follows from the number of cases, so a property must be passed here before the next one is
    // added to the list.
    const auto expect = [&](const auto& property, const std::string& text) {
        property->Info().id = 100 + static_cast<u32>(cases.size());
        cases.push_back({Property(property->Info().id), text});
    };
    // An item whose id is the custom one shows its number, read according to `type`, and not its
    // name "Other". An ordinary item shows its name, as "PAL" does below rather than 25.
    const auto custom = [&](SubData number, VDataType type) {
        return mVault->Add<CVExEnumProperty>(
            {}, {.items = {{kCustom, u"Other", number}}, .customId = kCustom, .subDataType = type});
    };

    expect(mVault->Add<CVBoolProperty>({.name = u"Loop"}, {true}), "Loop");
    expect(mVault->Add<CVBoolProperty>({.name = u"Loop"}, {false}), kNone);
    for (const VDataType type : CVLongProperty::kDataTypes)
        expect(mVault->Add<CVLongProperty>({}, {.value = 200, .type = type}), "200");
    expect(mVault->Add<CVLongProperty>({}, {.value = -5}), "-5");
    expect(mVault->Add<CVLongProperty>({}, {.value = 0xFFFFFFFF, .type = VDataType_DWORD}), "4294967295");
    // At most two decimals are shown: three digits give "0.50", one gives "0.5", and none rounds
    // 7.75 to "8".
    expect(mVault->Add<CVFloatProperty>({}, {.value = 0.5, .digits = 3}), "0.50");
    expect(mVault->Add<CVFloatProperty>({}, {.value = 0.5, .digits = 1, .type = VDataType_FLOAT}), "0.5");
    expect(mVault->Add<CVFloatProperty>({}, {.value = 7.75, .digits = 0}), "8");
    expect(mVault->Add<CVWStringProperty>({}, {.value = u"Narrow", .type = VDataType_STRING}), "Narrow");
    // The mask has eight characters for a value of six, so it does not tell the length.
    expect(mVault->Add<CVWStringProperty>({.displayFlags = kDisplayMasked}, {u"secret"}), "********");
    expect(mVault->Add<CVWStringProperty>({}, {.value = u"/tmp", .type = VDataType_FOLDER}), kNone);
    expect(mVault->Add<CVEnumProperty>({}, {.items = {{1, u"Low"}, {99, u"High"}}, .value = 99}), "High");
    expect(mVault->Add<CVEnumLongProperty>({}, {.items = {44100, 48000}, .value = 48000}), "48000");
    expect(mVault->Add<CVRatioProperty>({}, {.items = {{0, u"Square"}}}), "Square");
    expect(mVault->Add<CVRatioProperty>({}, {.custom = {40, 33}}), "40:33");
    expect(mVault->Add<CVExEnumProperty>({}, {.items = {{1, u"PAL", 25}}}), "PAL");
    expect(custom(23.976, VDataType_FLOAT), "23.976");
    expect(custom(29.97, VDataType_FLOAT), "29.97");
    expect(custom(12.5, VDataType_FLOAT), "12.5");
    expect(custom(30, VDataType_FLOAT), "30");
    // A QWORD holds the ticks of one frame and is turned into a rate, so it reads like the FLOAT
    // 29.97 above.
    expect(custom(mxomediatypes::kFrameRate_VideoNTSC.GetTicksPerFrame(), VDataType_QWORD), "29.97");
    expect(custom(25, VDataType_DOUBLE), kNone);
    expect(mVault->Add<CVOptionalProperty<CVLongProperty>>({}, {.value = 1}), kNone);
    ExpectTexts(cases);
}

TEST_F(Summary, TheVideoCodecSaysWhatAnAutomaticItemComesTo)
{
    // Frame rate and field type have an answer from the codec here; the aspect has none and falls
    // back to "Auto".
    mSettings.video.codecs[0].autoValues = {{0x2002, {BytesOf(25.0), u"25 (auto)"}}, {0x2000, {{}, u"Upper"}}};
    mVault->Add<CVEnumProperty>({.id = kPropVideoFrameRate}, {.items = {{99, u"Automatic"}}});
    mVault->Add<CVEnumProperty>({.id = kPropVideoAspect}, {.items = {{256, u"Automatic"}}});
    mVault->Add<CVEnumProperty>({.id = kPropVideoFieldType},
                                {.items = {{10000, u"Automatic"}}, .idType = VDataType_ENUM64});
    // The lower 32 bits of 0x100000063 are 0x63, which is 99, the id of the automatic frame rate.
    // Cut to 32 bits, this item could pass for an automatic one; it must show its own name.
    mVault->Add<CVEnumProperty>({.id = 480},
                                {.items = {{0x100000063, u"Wide id"}}, .idType = VDataType_ENUM64});
    mVault->Add<CVEnumProperty>({.id = kPropBroadcastStandard}, {.items = {{99, u""}}});
    ExpectTexts({{Property(kPropVideoFrameRate) + Property(kPropVideoAspect) + Property(kPropVideoFieldType) +
                      Property(480) + Property(kPropBroadcastStandard),
                  "25 (auto), Auto, Upper, Wide id"}});
}

TEST_F(Summary, TheWriterIsAskedInAFixedOrder)
{
    Exporter();
    // Drops the calls made while opening, so that the list below holds those of the summary alone.
    // The description has no sections, which shows that the writer is asked before any Field calls
    // for an answer.
    Calls().Clear();
    Summarize(Description(""));
    EXPECT_THAT(Calls().Only({"Properties", "GetPassCount", "GetParameterValue"}),
                ElementsAre("writer.GetWriterProperties()", "writer.parameters.GetMuxerProperties()",
                            "writer.audio.GetMediaProperties()", "writer.video.GetMediaProperties()",
                            "writer.parameters.GetParameterValue(1)", "writer.codec.GetProperties()",
                            "writer.codec.GetProperties()", "writer.GetPassCount(video)",
                            "writer.parameters.GetParameterValue(16)"));
}

// Without the video stream, its media and its codec name go missing, while the audio codec still
// shows. A pass count that cannot be had reads as one pass, although the writer is set to two. The
// failures are set after the opening, which they must not disturb.
TEST_F(Summary, AFailingWriterCostsOnlyWhatItWasAskedFor)
{
    mSettings.video.media = VaultSaying(u"picture");
    mWriter.passCounts[kVideoStream] = 2;
    Exporter();
    Calls().Fail("GetStream(video)");
    Calls().Fail("GetPassCount");
    ExpectTexts({{"<Field PropID='1' PropVaultID='6'/><Field CodecNameFromWriter='video'/>"
                  "<Field CodecNameFromWriter='audio'/><Field NumEncodingPasses=''/>",
                  "Raw audio, 1 Pass"}});
}

TEST_F(Summary, WithoutAWellFormedFileTheLinesStayEmpty)
{
    const std::string whole = Description(Section("Video", kVBR));
    // No file has been written yet at this point. The loop then tries an empty file, one cut off
    // within its last tag, and one that begins with a byte that UTF-8 does not allow.
    EXPECT_THAT(Summarize(), ElementsAre("", "", ""));
    for (const std::string& file : {std::string(), whole.substr(0, whole.size() - 5), "\xFF" + whole})
        EXPECT_THAT(Summarize(file), ElementsAre("", "", "")) << file;
}

// Here the files are well formed, so the lines say `kNone` instead of staying empty. A section
// without Fields costs its own line only, and a prefix never appears without a text to follow it.
TEST_F(Summary, AMissingElementCostsTheLinesThatItConcerns)
{
    for (const std::string& file : {std::string("<Other/>"), std::string("<ZELConfiguration/>"),
                                    Description(Section("Video", kVBR), "H264")})
        EXPECT_THAT(Summarize(file), ElementsAre(kNone, kNone, kNone)) << file;
    EXPECT_THAT(Summarize(Description("<Video/>" + Section("Bitrate", kCBR))),
                ElementsAre(kNone, kNone, "CBR"));
    EXPECT_EQ(Summarize(Description("<Video><Fields Prefix='Video: '/></Video>"))[0], kNone);
}

TEST_F(Summary, ABadFieldGivesNoText)
{
    // Each bad Field stands between two good ones, which must still be joined by a single
    // separator. A number that cannot be read spoils the whole Field, even in an attribute that
    // its rule does not use, such as UnitsId beside Text. The empty PropID is not taken for a
    // missing property either, or Not would show the nested VBR.
    for (const std::string& bad : {
             std::string("<Field Text=''/>"),
             std::string("<Field Text='' TextId='141x'/>"),
             std::string("<Field PropVaultID='\u00E9' PropID='1'/>"),
             std::string("<Field PropVaultID='1' PropID='99999999999999999999999'/>"),
             "<Field PropVaultID='1' PropID='' Not=''>" + kVBR + "</Field>",
             Property(1, "Units='' Prefix='' PrefixId='147'"),
             Property(1, "Prefix='' PrefixId='max'"),
             std::string("<Field Text='' TextId='141' UnitsId='x'/>"),
             std::string("<Field CodecNameFromWriter='video' PrefixId='1.5'/>"),
             Property(1, "PickFromBraces='' TextId=''"),
         })
        ExpectTexts({{kVBR + bad + kCBR, "VBR, CBR"}});
}

TEST_F(Summary, NumbersHoldThirtyTwoBitsSignedOrNot)
{
    mVault->Add<CVWStringProperty>({.id = 0xFFFFFFFF}, {.value = u"top"});
    mVault->Add<CVWStringProperty>({.id = 0x80000000}, {.value = u"half"});
    const auto field = [](const std::string& id) { return "<Field PropVaultID='1' PropID='" + id + "'/>"; };
    // A negative number stands for the id with the same 32 bits: -1 is 4294967295, and -2147483648
    // is 2147483648. Spaces around it and a plus sign are accepted. Numbers outside the range must
    // not wrap: 4294967297 and -4294967295 would both become 1, and the line would say "writer".
    ExpectTexts({
        {field("4294967295") + field("-1") + field(" -2147483648 ") + field("+2147483648"),
         "top, top, half, half"},
        {field("4294967296") + field("4294967297") + field("-2147483649") + field("-4294967295"), kNone},
        {"<Field PropVaultID='4294967297' PropID='1'/>", kNone},
    });
}

TEST_F(Summary, DeepNestingCostsLittleAndTooDeepShowsNothing)
{
    // Time on the processor, which other work on the machine does not lengthen. Most of it goes to parsing the
    // deepest document. The bound leaves room for the sanitizers' builds; walking the Fields again at each
    // level would take minutes here.
    const std::clock_t started = std::clock();
    // If each of 31 Exclusions tried everything below it afresh, the work would double with every
    // level and come to about two billion steps. The depth counts even under a Text, which does
    // not look at its nested Fields, and one Field that is too deep takes the whole line with it,
    // the CBR beside it included.
    ExpectTexts({
        // The innermost Field lies within 32 others. Every level of Exclusions tries all that lie below it.
        {"<Field Exclusion=''>" + Nested(31, "Exclusion=''", Property(99)) + kVBR + "</Field>", "VBR"},
        {Nested(32, "Separator='/'", kVBR + kCBR), "VBR/CBR"},
        // Within 33 or more, however far the rules would go.
        {Nested(33, "Exclusion=''", kVBR), kNone},
        {Nested(40, "Exclusion=''", Property(99)) + kCBR, kNone},
        {Nested(20'000, "Separator='/'", kVBR), kNone},
        {kCBR + "<Field Text='' TextId='141'>" + Nested(33, "", "") + "</Field>", kNone},
    });
    EXPECT_LT(std::clock() - started, 10 * CLOCKS_PER_SEC);
}

TEST_F(Summary, TheFolderMayHaveAnyName)
{
    // Characters that mean something in a URL, a space, and letters outside ASCII. Taken as a URL,
    // "%20" would become a space and "#" or "?" would end the path, so the file would not be
    // found.
    const std::filesystem::path folder = u8"http: 100%20 #1 ?\u00E9\u4E2D";
    Exporter();
    mSandbox.Write(folder / "bs.xml", Description(Section("Video", kVBR)));
    KSB::DirectoryRegistry::RegisterDirectory(KSB::DirectoryRegistry::kApplication, mSandbox.Path(folder));
    EXPECT_EQ(Summarize()[0], "VBR");
}

TEST_F(Summary, NothingThatTheFileRefersToIsOpened)
{
    // Each of these would show in the line, or fail the parse, if it were read.
    const auto url = [&](const char* name, const std::string& content) {
        return "file://" + StringUtils::VUTF16ToUTF8(mSandbox.Write(name, content));
    };
    // If read, it would give Fields a default prefix and the line would be "Outside VBR".
    const std::string dtd = url("bs.dtd", "<!ATTLIST Fields Prefix CDATA 'Outside '>");
    // Not well formed, so that reading it as a schema could not go unnoticed.
    const std::string schema = url("bs.xsd", "<not well formed");
    const std::string entity = url("fields.xml", kCBR);
    const std::string description = Description(Section("Video", kVBR));

    EXPECT_EQ(Summarize("<!DOCTYPE ZELConfiguration SYSTEM '" + dtd + "'>" + description)[0], "VBR");
    // The description lies one level below the root here and is found all the same.
    EXPECT_EQ(Summarize("<Root xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                        "xsi:noNamespaceSchemaLocation='" +
                        schema + "'>" + description + "</Root>")[0],
              "VBR");
    // Only the content of the outside file is ruled out. Whether the reference makes the file
    // unreadable or just leaves the section without Fields is left open.
    EXPECT_NE(Summarize("<!DOCTYPE ZELConfiguration [<!ENTITY outside SYSTEM '" + entity + "'>]>" +
                        Description(Section("Video", "&outside;")))[0],
              "CBR");
}

TEST_F(Summary, AnEntityThatExpandsTooFarMakesTheFileUnreadable)
{
    // Each entity is ten of the one before; "&e;" of `levels` comes to 10^levels characters.
    const auto file = [](int levels) {
        std::string declarations = "<!ENTITY e0 'x'>";
        for (int level = 1; level <= levels; ++level) {
            const std::string previous = "&e" + std::to_string(level - 1) + ";";
            std::string value;
            for (int copy = 0; copy < 10; ++copy)
                value += previous;
            declarations += "<!ENTITY e" + std::to_string(level) + " '" + value + "'>";
        }
        return "<!DOCTYPE ZELConfiguration [" + declarations + "]>" +
               Description("<Video><Fields Prefix='&e" + std::to_string(levels) + ";'>" + kVBR +
                           "</Fields></Video>");
    };

    // Two levels give 10 times 10, or 100 characters, which fit in a line. Five levels give
    // 100,000; were they merely cut, the line would hold 255 of them, so the empty lines show that
    // the file was refused.
    EXPECT_EQ(Summarize(file(2))[0], std::string(100, 'x') + "VBR");
    EXPECT_THAT(Summarize(file(5)), ElementsAre("", "", ""));
}

TEST_F(Summary, TextsMayBeLongOrOutsideASCII)
{
    mSettings.muxerTitle = std::u16string(5000, u'm');
    mVault->Add<CVWStringProperty>({.id = 2}, {.value = std::u16string(5000, u'v')});
    ExpectTexts({{"<Field Audiences=''/>", std::string(255, 'm')},
                 {Property(2, "Units='' UnitsId='145'"), std::string(255, 'v')}});

    // A character of two units is not cut in half.
    const std::u16string film = u"\U0001F3AC";
    mVault->Add<CVWStringProperty>({.id = 3}, {.value = std::u16string(254, u'v') + film + u"x"});
    mVault->Add<CVWStringProperty>({.id = 4}, {.value = std::u16string(253, u'v') + film + u"x"});
    // A line holds 255 units of UTF-16. After 254 letters the character would take units 255 and
    // 256, so all of it is dropped. After 253 it takes units 254 and 255 and fits, and the "x" is
    // lost.
    ExpectTexts({{Property(3), std::string(254, 'v')}, {Property(4), std::string(253, 'v') + "\U0001F3AC"}});

    const std::string fields =
        "<Field Separator='\u00D7'>" + Property(1, "Replacements='writer:\u4E2D;'") + kVBR + "</Field>";
    EXPECT_EQ(Summarize(Description("<Video><Fields Prefix='Vid\u00E9o '>" + fields + "</Fields></Video>"))[0],
              "Vid\u00E9o \u4E2D\u00D7VBR");
}

TEST_F(Summary, ALineIsCutAsTheHostCutsIt)
{
    const std::u16string film = u"\U0001F3AC";
    const auto add = [&](u32 id, const std::u16string& value) {
        mVault->Add<CVWStringProperty>({.id = id}, {.value = value});
    };
    add(10, std::u16string(300, u'a'));
    add(11, std::u16string(252, u'b'));
    add(12, film + u"x");
    add(13, std::u16string(250, u'd'));
    add(14, std::u16string(251, u'd'));
    add(15, std::u16string(1000, u'p') + u"(inner)");
    add(16, std::u16string(1000, u'q'));
    add(17, std::u16string(400, u'a') + u"_b c");
    const std::string a255(255, 'a');
    const std::string b252(252, 'b');

    // Separators count toward the 255 units: 250 letters and ", VBR" fill the line exactly, while
    // 251 leave room for ", VB" only. With 252 letters the separator ends at unit 254 and the
    // character of two units no longer fits, so the line ends in ", ". The values of 400 units and
    // more have the part that matters at their end, so cutting them before the rewording would
    // lose it.
    ExpectTexts({
        {Property(13) + kVBR, std::string(250, 'd') + ", VBR"},
        {Property(14) + kVBR, std::string(251, 'd') + ", VB"},
        {Property(14) + Property(12), std::string(251, 'd') + ", \U0001F3AC"},
        // The character of two units would begin in the last unit kept.
        {Property(11) + Property(12), b252 + ", "},
        {Property(10) + kVBR, a255},
        {"<Field Separator='/'>" + Property(10) + kVBR + "</Field>" + kCBR, a255},
        {"<Field Exclusion=''>" + Property(99) + Property(10) + "</Field>" + kCBR, a255},
        {"<Field Separator='" + std::string(300, '-') + "'>" + kVBR + kCBR + "</Field>",
         "VBR" + std::string(252, '-')},
        // What a Field makes of a value depends on all of it.
        {Property(15, "PickFromBraces=''"), "inner"},
        {Property(16, "Replacements='" + std::string(1000, 'q') + ":short;'"), "short"},
        {Property(17, "AbbrevateHypenSubStr=''"), "ab c"},
    });

    const auto prefixed = [&](const std::string& prefix, const std::string& fields) {
        return Summarize(
            Description("<Video><Fields Prefix='" + prefix + "'>" + fields + "</Fields></Video>"))[0];
    };
    // The prefix takes its share of the 255 units first: 200 leave 55 for the value. Even a prefix
    // that fills the line is shown only if some Field has a text; otherwise the line is `kNone`.
    EXPECT_EQ(prefixed(std::string(300, 'P'), kVBR), std::string(255, 'P'));
    EXPECT_EQ(prefixed(std::string(300, 'P'), Property(99)), kNone);
    EXPECT_EQ(prefixed(std::string(254, 'P'), Property(12)), std::string(254, 'P'));
    EXPECT_EQ(prefixed(std::string(200, 'P'), Property(10)), std::string(200, 'P') + std::string(55, 'a'));

    // The limit holds for each line by itself, so a full video line takes nothing from the audio
    // and bitrate lines.
    EXPECT_THAT(
        Summarize(Description(Section("Video", Property(10)) + Section("Audio", Property(11) + Property(12)) +
                              Section("Bitrate", kVBR + Property(10)))),
        ElementsAre(a255, b252 + ", ", "VBR, " + std::string(250, 'a')));
}

TEST_F(Summary, WhatALineKeepsOfItsFieldsFollowsTheDescriptionAndNotTheValues)
{
    // Many Fields that each show a long value, between two that ask the video codec, which notes the heap.
    constexpr size_t kFields = 5'000;
    mSettings.video.codecs[0].autoValues = {{0x1000, {{}, u"Wide"}}};
    mVault->Add<CVEnumProperty>({.id = kPropVideoAspect}, {.items = {{256, u"Automatic"}}});
    mVault->Add<CVWStringProperty>({.id = 2}, {.value = std::u16string(20'000, u'l')});
    std::string fields = Property(kPropVideoAspect);
    for (size_t field = 0; field < kFields; ++field)
        fields += Property(2);
    fields += Property(kPropVideoAspect);
    Exporter();
    std::vector<size_t> inUse;
    // Notes the heap during the summary, when the codec is asked: before the long values at the
    // first Field, and after them at the last.
    Calls().On("GetAutoValue", [&] { inUse.push_back(HeapInUse()); });

    // Keeping each Field's whole text would take 200 MB. Of an outermost Field nothing is kept once it is
    // joined; within one, each nested Field's text is kept, as far as a line goes, for the rules around it.
    const struct {
        std::string fields;
        // How many bytes the heap may grow between the first note and the last. A nested text cut
        // to a line takes 255 units of two bytes, 510 bytes, so 1024 for each Field leaves room
        // for what surrounds it.
        size_t kept;
    } cases[] = {
        {fields, 64 * 1024},
        {"<Field Separator=', '>" + fields + "</Field>", kFields * 1024},
    };
    for (const auto& row : cases) {
        inUse.clear();
        EXPECT_EQ(Summarize(Description(Section("Video", row.fields)))[0], "Wide, " + std::string(249, 'l'));
        // Stops the test here if the codec was not asked as expected, since `front` and `back`
        // below need a vector that is not empty.
        ASSERT_EQ(inUse.size(), 4u);
        // Compares sums, because a heap that shrank would make the unsigned difference wrap. The
        // difference is printed only on failure, when it cannot be negative.
        EXPECT_LT(inUse.back(), inUse.front() + row.kept) << inUse.back() - inUse.front();
    }
}

// Needs no exporter or writer: the template is built and looked at as a document in memory. The
// configuration is looked up below the root, whose own name is RootElement.
TEST(SummaryTemplate, HoldsAnEmptyConfiguration)
{
    const auto document = ZELWrapper::WriteBriefSummaryTemplate();
    const Xml::Element* root = document->Dom().getDocumentElement();
    EXPECT_EQ(root->getTagName(), std::u16string(u"RootElement"));
    EXPECT_EQ(Xml::Attribute(Required(Xml::FirstDescendant(root, u"ZELConfiguration")), u"ver"), u"1.0");
}

} // namespace
} // namespace Tessaro::Testing
