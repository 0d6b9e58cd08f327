// What the host asks before an export, and the errors that it is told of.
#include "InstanceFixture.h"
#include "bridge/ErrorReporter.h"
#include "platform/framework/Localizer.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/HintServices.h"
#include "tessaro/PropertyIds.h"
#include "tessaro/support/ScopedService.h"

namespace Tessaro::Testing {
namespace {

using namespace ZELWrapper;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Names = std::vector<std::u16string>;

// Puts to an exporter the questions that a host has before an export: the file extension, the
// files that will be written, whether the settings hold and what the output will look like. The
// fixtures script a writer through mWriter, and Calls() makes a named call fail or throw and
// records the calls made. Answers are checked along with what the host is told: mEvents holds the
// messages for the user, mTraces the lines of the log. Some questions go through the functions
// that a host calls, which get the exporter as the pointer from Instance(), others straight to the
// exporter. Unless translations are set, this title heads the events.
constexpr char16_t kTitle[] = u"Torvik Reel Press";
// Stands in wherever an error arrives without a text of its own.
constexpr char16_t kUnknownError[] = u"An unknown error occurred.";

using OutputQueries = InstanceFixture;

TEST_F(OutputQueries, AnExtensionThatTheWriterCannotGiveIsEmpty)
{
    Open();
    Calls().Fail("GetDefaultExtension");
    // A failing writer gives an empty text here, not an error.
    EXPECT_EQ(mExporter->OutputExtension(), u"");
}

TEST_F(OutputQueries, TheExtensionIsThatOfTheFileTypeThatTheHostOpened)
{
    mWriter.fileTypes = {{.extension = u"m2v"}, {.extension = u"wav"}};
    const Host::FileType second = FileTypes().at(1);
    // Such a writer cannot be asked which type it has selected.
    Calls().Fail("GetSelectedFileType");
    // The failure set above is still in force while the extension is asked for, so the answer has
    // to come from the file type that was passed to Open.
    EXPECT_EQ(Open(second).OutputExtension(), u"wav");
}

TEST_F(OutputQueries, TheFilesThatTheWriterCanNameAreAppended)
{
    // Of the four names the one at index 1 is empty and the one at index 2 cannot be read. Both
    // are passed over without ending the list, so the last is still found.
    mWriter.outputFiles = Names{u"/a.m2v", u"", u"/lost", u"/a.wav"};
    Calls().Fail("GetFileName(2)");
    Names files{u"/earlier"};

    EXPECT_EQ(QueryOutputFileList(Open().Instance(), u"/a.mpg", files), 0);
    // The path has to reach the writer, since the names are asked of it.
    EXPECT_EQ(Writer().outputPath, u"/a.mpg");
    // The caller's list is added to, not replaced.
    EXPECT_EQ(files, (Names{u"/earlier", u"/a.m2v", u"/a.wav"}));

    // A writer that does not list its files is no error either: the answer is an empty list.
    mWriter.offers.outputFiles = false;
    EXPECT_EQ(mExporter->OutputFiles(u"/a.mpg"), Names{});
}

TEST_F(OutputQueries, AWriterThatThrowsAtThePathListsNothing)
{
    Calls().Throw("SetOutputPath");
    Names files{u"/earlier"};
    // The exception must not travel on into the host. It becomes -1, and the list is left as it
    // was.
    EXPECT_EQ(QueryOutputFileList(Open().Instance(), u"/a.mpg", files), -1);
    EXPECT_EQ(files, Names{u"/earlier"});
}

TEST_F(OutputQueries, OnlyAWritersObjectionMakesTheSettingsInvalid)
{
    // The result is -100 both for a writer that offers no validation and, below, for one that has
    // no objection.
    EXPECT_EQ(Open().Validate(), -100);
    mWriter.offers.validation = true;
    EXPECT_EQ(mExporter->Validate(), -100);
    EXPECT_THAT(mEvents, IsEmpty());

    const ScopedService<IVErrorManager> errors(Writer().services);
    // The error is stored before the call fails, because the text of the event is taken from the
    // error manager.
    errors->SetLastError(kErrWriterInitialization, kSeverityError, nullptr, u"Too wide.");
    Calls().Fail("Validate", kErrWriterInitialization);
    EXPECT_EQ(mExporter->Validate(), 20);
    EXPECT_THAT(mEvents, ElementsAre(Host::Event{2, kTitle, u"Too wide."}));

    // The verdict does not depend on the message: without the error suite the result is still 20,
    // and the count of events stays at one.
    Calls().Fail("AcquireSuite(Stagehand Error Suite");
    EXPECT_EQ(mExporter->Validate(), 20);
    EXPECT_EQ(mEvents.size(), 1u);
}

class SessionFile : public InstanceFixture {
protected:
    SessionFile()
    {
        // Set in the constructor, so it is in place by the time OpenAs opens the exporter.
        mWriter.configure = [](WriterState& writer) { writer.video.codecs[0].offersSessionFile = true; };
    }

    void OpenAs(u32 fourCC, const char16_t* extension)
    {
        Open();
        // Replaces the whole record, so fields that are not named here go back to their defaults.
        mWriter.fileTypes[0] = {.fourCC = fourCC, .extension = extension};
    }
};

TEST_F(SessionFile, IsNamedAfterTheSessionAndTheWritersExtensionForDiscsOnly)
{
    // The writer's extension replaces that of the session, so movie.mpg gives movie.m2v.xmpses.
    // One that differs only in case is kept as written, like M2V. The dot in the folder "/out.v2"
    // starts no extension. If the writer has none, the session's own is removed, and a type that
    // is no disc gets no session file.
    const struct {
        u32 fourCC;
        const char16_t* extension;
        const char16_t* session;
        const char* expected;
    } kCases[] = {
        {FourCC("dvd "), u"m2v", u"/out/movie.mpg", "/out/movie.m2v.xmpses"},
        {FourCC("hbd "), u"m2v", u"/out/movie.m2v", "/out/movie.m2v.xmpses"},
        {FourCC("hbd "), u"m2v", u"/out/movie.M2V", "/out/movie.M2V.xmpses"},
        {FourCC("mbd "), u"M2v", u"/out/movie.m2V", "/out/movie.m2V.xmpses"},
        {FourCC("mbd "), u"m2v", u"/out.v2/movie", "/out.v2/movie.m2v.xmpses"},
        {FourCC("dvd "), u"", u"/out/movie.mpg", "/out/movie.xmpses"},
        {FourCC("dvd "), u"", u"/out/movie", "/out/movie.xmpses"},
        {FourCC("h264"), u"m2v", u"/out/movie.mpg", nullptr},
    };
    for (const auto& [fourCC, extension, session, expected] : kCases) {
        OpenAs(fourCC, extension);
        // The list returned does not matter here, only the call to the codec that the query brings
        // about.
        mExporter->OutputFiles(session);
        EXPECT_EQ(Calls().Only({"CreateSessionFile"}),
                  expected ? Lines{"writer.codec.CreateSessionFile(" + std::string(expected) + ')'} : Lines{});
    }
}

TEST_F(SessionFile, IsDoneWithoutWhenTheHostOrTheCodecFails)
{
    OpenAs(kFourCCDVD, u"m2v");
    EXPECT_EQ(mExporter->OutputFiles(u""), Names{});
    // Only the first request for the suite fails. The list of files is still given, and the
    // session file alone is left out.
    Calls().Fail(Nth(1, "AcquireSuite(Kinetra Export Info Suite"));
    EXPECT_EQ(mExporter->OutputFiles(u"/a.m2v"), Names{u"/a.m2v"});
    EXPECT_EQ(Calls().Count("CreateSessionFile"), 0u);

    Calls().Fail("CreateSessionFile");
    // A codec that cannot create the file does not fail the export. The failure goes to the log,
    // and no event reaches the user.
    EXPECT_EQ(mExporter->Export(mSandbox.Path("a.m2v")), 0);
    EXPECT_THAT(mTraces, Contains(HasSubstr("Error : cannot create session file.")));
    EXPECT_THAT(mEvents, IsEmpty());
}

class Preview : public InstanceFixture {
protected:
    /// Every field that the query does not write reads as 7.
    std::string Ask(Host::Streams wanted, u32 group = 0)
    {
        // The ten sevens are the fields that the query may write, in the order in which the text
        // below prints them.
        exQueryOutputSettingsRec r{
            0, Open().Instance(), 0, group, wanted.video, wanted.audio, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
        EXPECT_EQ(QueryPreviewSettings(&r), 0);
        std::ostringstream text;
        text << r.width << 'x' << r.height << ", " << r.ticksPerFrame << " ticks, " << r.pixelAspectNumerator
             << ':' << r.pixelAspectDenominator << ", fields " << r.fieldType << "; " << r.sampleRate
             << " Hz, samples " << r.sampleType << ", channels " << r.channelType << "; " << r.kilobitsPerSecond
             << " kbit/s";
        return text.str();
    }

    // Returns the vault so that a caller can add further properties to it.
    static CVPropertyVault& AddSize(CVPropertyVault& vault, i32 width, i32 height)
    {
        vault.Add<CVLongProperty>({.id = kPropVideoWidth}, {.value = width});
        vault.Add<CVLongProperty>({.id = kPropVideoHeight}, {.value = height});
        return vault;
    }
};

TEST_F(Preview, GivesWhatAnExportWouldNegotiateForTheWantedStreams)
{
    mWriter.configure = [](WriterState& writer) { AddSize(writer.NewVault(writer.video.media), 720, 576); };
    // The writer prefers 25 frames a second, and 705600000 ticks divided by 25 are the 28224000
    // expected below.
    mWriter.info[kInfoFrameRates] = Answer(RateRange<f32>{1, 60}).Preferring(25.f);
    mWriter.info[kInfoPixelAspects] = Answer(Ratio{16, 15});
    mWriter.info[kInfoFieldType] = Answer(kFieldsInterlaced | kFieldsUpperFirst);
    mWriter.info[kInfoSampleSizes] = Answer(kSampleInt24);
    mWriter.info[kInfoSampleRates] = Answer(1u, 32000u);
    mWriter.info[kInfoChannelMasks] = Answer(1u, kChannelsMono);
    // In bytes a second: 16000 times 8 bits are 128 kbit/s.
    mWriter.dataRate = 16000;

    // Fields of a stream that was not asked for keep their 7. The bit rate belongs to neither
    // stream and is written in both cases.
    EXPECT_EQ(Ask({.video = true}),
              "720x576, 28224000 ticks, 16:15, fields 1; 7 Hz, samples 7, channels 7; 128 kbit/s");
    EXPECT_EQ(Ask({.audio = true}), "7x7, 7 ticks, 7:7, fields 7; 32000 Hz, samples 4, channels 1; 128 kbit/s");
    // A preview negotiates but must not start encoding.
    EXPECT_EQ(Calls().Count("BeginPass"), 0u);
}

TEST_F(Preview, KeepsTheSequencesFormatWhereTheWriterTakesAny)
{
    mSequence.format.channelType = kHost51;
    // With this the bit rate is left unwritten too, hence the 7 at the end of the expected text.
    mWriter.offers.writerEx = false;
    EXPECT_EQ(Ask({true, true}),
              "0x0, 352800000 ticks, 1:1, fields 0; 44100 Hz, samples 3, channels 3; 7 kbit/s");
}

TEST_F(Preview, TakesTheSizeAndAWindowsMediaAspectFromTheGroupsOwnSettings)
{
    mWriter.fileTypes[0].fourCC = kFourCCWindowsMedia;
    // Given as frame durations, the longest first: one to 60 frames a second. The sequence's
    // 352800000 ticks, half a second, lie within it and stay.
    mWriter.info[kInfoFrameRates] = Answer(RateRange<HostTicks>{kSecond, kSecond / 60});
    // Not used for this file type: the first group, which sets no aspect, is expected at 1:1 and
    // not at 16:15.
    mWriter.info[kInfoPixelAspects] = Answer(Ratio{16, 15});
    mWriter.configure = [](WriterState& writer) {
        AddSize(writer.NewVault(writer.video.media), 720, 576);
        writer.groups.resize(2);
        // The second group has a size of its own, which goes before the 720x576 of the writer's
        // media.
        CVPropertyVault& second = AddSize(writer.NewVault(writer.groups[1].target), 320, 240);
        second.Add<CVRatioProperty>({.id = kPropVideoAspect}, {.custom = {5, 4}});
    };

    EXPECT_THAT(Ask({.video = true}, 0), testing::StartsWith("720x576, 352800000 ticks, 1:1,"));
    EXPECT_THAT(Ask({.video = true}, 1), testing::StartsWith("320x240, 352800000 ticks, 5:4,"));
}

TEST_F(Preview, ReportsCompressedAudioAndABitrateBeyond32Bits)
{
    mWriter.offers.audioDescription = true;
    mWriter.compressedAudio = true;
    // In bits this is 8000000000 a second, more than 32 bits hold, so the product needs a wider
    // type before it is divided down to kilobits.
    mWriter.dataRate = 1'000'000'000;
    const exQueryOutputSettingsRec preview = Open().PreviewSettings(1).value();
    EXPECT_EQ(preview.sampleType, 12u);
    EXPECT_EQ(preview.kilobitsPerSecond, 8'000'000u);
    EXPECT_EQ(Calls().Count("GetAudioDescription(1)"), 1u);
}

class ErrorReports : public InstanceFixture {
protected:
    ErrorReports() { Open(); }

    const HostConnection mHost{mStdParms};
};

TEST_F(ErrorReports, WithoutATextTheyAreOfAnUnknownError)
{
    const ErrorReporter errors(mHost, Writer().services);
    // The severity that is passed in survives even though the text is replaced.
    errors.ReportError(3, u"");
    errors.ReportEngineError(kOK);
    // With no services there is nowhere to look up a text. That is traced, and the event is still
    // sent.
    ErrorReporter(mHost, nullptr).ReportEngineError(kErrFileWrite);
    EXPECT_THAT(mTraces,
                Contains(HasSubstr("The function was called when the member mServicesManager was not valid.")));

    EXPECT_THAT(mEvents,
                ElementsAre(Host::Event{3, kTitle, kUnknownError}, Host::Event{1, kTitle, kUnknownError},
                            Host::Event{1, kTitle, kUnknownError}));
}

TEST_F(ErrorReports, AreInTheHostsLanguage)
{
    // Title and fallback text are looked up by key, so both have to change. The severity stays 3.
    mxocore::config::Localizer::Get().SetTranslations(
        {{"$$$/ZELWrapperInstance/ErrorEventTitle", u"Titel"},
         {"$$$/ZELWrapperInstance/UnknownErrorString", u"Unbekannt"}});
    ErrorReporter(mHost, Writer().services).ReportError(3, u"");
    EXPECT_THAT(mEvents, ElementsAre(Host::Event{3, u"Titel", u"Unbekannt"}));
}

TEST_F(Preview, FirstAcquiresTheSuitesThatDescribeTheSequenceAndKeepsThemForTheInstance)
{
    Open();
    const Lines kSourceSuites = {"host.AcquireSuite(Stagehand Time Suite, 1)",
                                 "host.AcquireSuite(Kinetra Export Info Suite, 1)"};
    const auto query = [&](bool video, bool audio) {
        // Cleared before each query, so the lines returned are those of that query alone.
        Calls().Clear();
        exQueryOutputSettingsRec record{0, mExporter->Instance(), 0, 0, video, audio};
        EXPECT_EQ(QueryPreviewSettings(&record), 0);
        return Calls().All();
    };

    const Lines first = query(false, false);
    // Stops the test here if there are fewer than two calls, since the next line steps two places
    // into the list.
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(Lines(first.begin(), first.begin() + 2), kSourceSuites);
    // Neither an acquisition nor a release may show up the second time, even with both streams
    // wanted.
    EXPECT_THAT(query(true, true), testing::Not(Contains(HasSubstr("Suite"))));

    const ScopedService<VHintServices01> hints(Writer().services);
    TessTimeCode duration;
    Calls().Clear();
    EXPECT_EQ(hints->GetTimeField4(&duration, hints->mContext), kOK);
    // The writer's question about the duration is answered with the suite that the preview has
    // already acquired.
    EXPECT_EQ(Calls().Count("AcquireSuite"), 0u);
}

TEST_F(Preview, GoesOnWithoutTheTimeSuiteWhichIsAskedForAgainWhenItIsNeeded)
{
    // Fails the first request only, so a later one can succeed.
    Calls().Fail(Nth(1, "AcquireSuite(Stagehand Time Suite"));
    EXPECT_EQ(Ask({.video = true}),
              "0x0, 352800000 ticks, 1:1, fields 0; 7 Hz, samples 7, channels 7; 0 kbit/s");

    const ScopedService<VHintServices01> hints(Writer().services);
    TessTimeCode duration;
    EXPECT_EQ(hints->GetTimeField4(&duration, hints->mContext), kOK);
    // Two requests: the one that failed during the preview and the one that the writer's question
    // caused. A failure is therefore not remembered as final.
    EXPECT_EQ(Calls().Count("AcquireSuite(Stagehand Time Suite"), 2u);
}

} // namespace
} // namespace Tessaro::Testing
