/*
 * Checks how a push pipeline settles the stream formats that it tells its writer. A test scripts
 * the writer's answers to info ids, puts a known format into the source, begins a pass and reads
 * back what the newest writer was told. Filters added in between are told a format of their own
 * and may change it before it goes on down the chain. The last test needs no pipeline: it asks for
 * the pixel aspect of a settings vault directly, for one container format after another.
 */
#include "PushPipelineFixture.h"
#include "engine/PushPipeline.h"
#include "engine/StreamFormats.h"
#include "engine/WriterGeometry.h"
#include "platform/framework/FrameRate.h"
#include "tessaro/PropertyIds.h"
#include "tessaro/properties/Properties.h"

namespace Tessaro::Testing {
namespace {

// The source is kHD, so a result of kPAL or kNTSC shows that something other than the source
// decided the size.
constexpr FrameSize kHD{1280, 720};
constexpr FrameSize kPAL{720, 576};
constexpr FrameSize kNTSC{720, 480};

VInterfacePtr<CVPropertyVault> EmptyVault()
{
    return Make<CVPropertyVault>(nullptr);
}

// Adds the size to the vault that it is given and returns that same vault, so calls can be nested:
// WithSize(kPAL, WithAspectCode(3)) holds both an aspect and a size. The default argument is
// evaluated anew for each call, so two calls never share a vault.
VInterfacePtr<CVPropertyVault> WithSize(FrameSize size, VInterfacePtr<CVPropertyVault> vault = EmptyVault())
{
    vault->Add<CVLongProperty>({.id = kPropVideoWidth}, {.value = size.width});
    vault->Add<CVLongProperty>({.id = kPropVideoHeight}, {.value = size.height});
    return vault;
}

// The code is listed as the only item and also selected, so the current value is one that the enum
// offers.
VInterfacePtr<CVPropertyVault> WithAspectCode(u32 code)
{
    auto vault = EmptyVault();
    vault->Add<CVEnumProperty>({.id = kPropVideoAspect}, {.items = {{code, u"Chosen"}}, .value = code});
    return vault;
}

// The custom ratio is stored beside the selected item. Only the case that selects kCustomRatioId
// expects to get it back.
VInterfacePtr<CVPropertyVault> WithRatio(u32 propertyId, u32 item, CustomRatio custom = {})
{
    auto vault = EmptyVault();
    vault->Add<CVRatioProperty>({.id = propertyId},
                                {.items = {{item, u"Chosen"}}, .value = item, .custom = custom});
    return vault;
}

/// The source is 1280 by 720 with pixels of 4:3, in BGRA at 25 frames a second.
class FormatNegotiation : public PushPipelineFixture {
protected:
    static constexpr Ratio kSourceAspect{4, 3};

    template <class T>
    using Cases = std::vector<std::pair<Answer, T>>;

    // Writes the video format again before each pass, because a pass with filters can leave the
    // source object changed. The result is returned unchecked, so that tests can also look at a
    // refusal.
    VRESULT Negotiate(u32 flags = kPassWriting)
    {
        VideoStreamFormat{kHD, kSourceAspect, 25, kPixelBGRA, TessTimeCode::Count(50), 7, 3}.WriteTo(*mSource);
        return mPipeline->BeginPass(1, flags);
    }

    VideoStreamFormat ToldToWriter(u32 flags = kPassWriting)
    {
        Check(Negotiate(flags));
        return VideoStreamFormat::Of(*mWriter.writers.Newest().videoInput);
    }

    // Runs one pass for each case and compares a single field of what the writer was told. The
    // answer replaces the one before it under the same id, while the answers to other ids stay as
    // they were; the last case's answer remains set afterwards.
    template <class T>
    void ExpectChoices(u32 id, T VideoStreamFormat::*choice, const Cases<T>& cases)
    {
        for (const auto& [answer, expected] : cases) {
            mWriter.info.insert_or_assign(id, answer);
            EXPECT_EQ(ToldToWriter().*choice, expected) << testing::PrintToString(answer.bytes);
        }
    }
};

// The source's size wins if the writer takes any size, gives no usable answer or lists that size,
// even when it prefers another. Otherwise the preferred size is taken, and without a preference
// the first one listed. A count of 1000 followed by the bytes of a single size still yields that
// size.
TEST_F(FormatNegotiation, ChoosesTheFrameSize)
{
    ExpectChoices(kInfoFrameSizes, &VideoStreamFormat::size,
                  {
                      {Answer::Failure(kErrAPIFailure), kHD},
                      {Answer(), kHD},
                      {Answer(kAnyValue), kHD},
                      {Answer(kAnyValue, kPAL).Preferring(kNTSC), kHD},
                      {Answer(3u, kPAL, kNTSC, kHD), kHD},
                      {Answer(2u, kPAL, kHD).Preferring(kPAL), kHD},
                      {Answer(2u, kPAL, kNTSC), kPAL},
                      {Answer(2u, kPAL, kNTSC).Preferring(kNTSC), kNTSC},
                      {Answer(1000u, kPAL), kPAL},
                  });
}

// The order is that of the frame size: the source's aspect if it is allowed, then the preferred
// one, then the first. The list may also come without a count: the bare ratio 40:33 is read as the
// one choice.
TEST_F(FormatNegotiation, ChoosesThePixelAspect)
{
    constexpr Ratio kWide{40, 33};
    // Both halves hold the wildcard. Where it stands as the allowed or the preferred ratio it must
    // not reach the writer as a number, so the source's 4:3 is kept.
    constexpr Ratio kAny{kAnyValue, kAnyValue};
    ExpectChoices(kInfoPixelAspects, &VideoStreamFormat::pixelAspect,
                  {
                      {Answer::Failure(kErrAPIFailure), kSourceAspect},
                      {Answer(kAnyValue), kSourceAspect},
                      {Answer(kAny).Preferring(kAny), kSourceAspect},
                      {Answer(kAny).Preferring(kWide), kSourceAspect},
                      {Answer(1u, kWide).Preferring(kWide), kWide},
                      {Answer(2u, kWide, kSourceAspect).Preferring(kWide), kSourceAspect},
                      {Answer(kWide), kWide},
                      {Answer(2u, kWide, Ratio{1, 1}), kWide},
                      {Answer(2u, kWide, kSourceAspect), kSourceAspect},
                  });
}

// Two numbers are the ends of a range, both included. The source's 25 is kept inside it, and just
// outside: 24.9999 as the upper end still gives 25. Otherwise the preferred rate is taken even if
// it lies outside the range, and without one the middle, so 20 to 24 gives 22. A preference of 30
// does not displace a source rate that fits, as 1 to 60 shows.
TEST_F(FormatNegotiation, ChoosesTheFrameRate)
{
    ExpectChoices(kInfoFrameRates, &VideoStreamFormat::frameRate,
                  {
                      {Answer::Failure(kErrAPIFailure), 25},
                      {Answer(kAnyValue), 25},
                      {Answer(kAnyValue, kAnyValue), 2}, // Those are the bits of 2.0f.
                      {Answer(25.f, 30.f), 25},
                      {Answer(10.f, 24.9999f), 25},
                      {Answer(20.f, 24.f), 22},
                      {Answer(2.f, 24.f), 13},
                      {Answer(50.f, 60.f), 55},
                      {Answer(1.f, 60.f).Preferring(30.f), 25},
                      {Answer(50.f, 60.f).Preferring(30.f), 30},
                  });
}

// The middle of a range is found in ticks and not in rates. Ticks per frame are the inverse of the
// rate, so halfway between 1/30 and 1/60 is 1/40, and 30 to 60 gives 40 where plain rates would
// give 45.
TEST_F(FormatNegotiation, AWindowsMediaWriterAnswersFrameRatesInTicks)
{
    const auto ticks = [](f64 rate) { return mxomediatypes::FrameRate(rate).GetTicksPerFrame(); };
    // The format of the file type decides how the bytes of the same info id are read, so it has to
    // be set before the first pass.
    mWriter.fileTypes[0].fourCC = kFourCCWindowsMedia;
    ExpectChoices(
        kInfoFrameRates, &VideoStreamFormat::frameRate,
        {
            {Answer(ticks(10), ticks(30)), 25},
            {Answer(ticks(30), ticks(60)), 40},
            {Answer(ticks(10), ticks(30)).Preferring(ticks(15)), 25},
            {Answer(ticks(30), ticks(60)).Preferring(ticks(15)), 15},
            {Answer(i64{kAnyValue}, i64{kAnyValue}), FramesPerSecond(i64{kAnyValue})},
            // A preferred rate is a rate, whatever the bits of its low word.
            {Answer(ticks(30), ticks(60)).Preferring(i64{kAnyValue}), FramesPerSecond(i64{kAnyValue})},
        });
}

// Without a filter the source would win both choices: 25 lies within 1 to 60, and any aspect is
// allowed. With one in between, the writer gets its preferred 30 and 40:33.
TEST_F(FormatNegotiation, ThroughAFilterTheWritersPreferencesWin)
{
    mWriter.info.insert_or_assign(kInfoFrameRates, Answer(1.f, 60.f).Preferring(30.f));
    mWriter.info.insert_or_assign(kInfoPixelAspects, Answer(kAnyValue, 1u).Preferring(Ratio{40, 33}));
    // This filter changes nothing and answers no question. Its presence alone is what turns the
    // choice around.
    AddFilter({});
    const VideoStreamFormat told = ToldToWriter();
    EXPECT_EQ(std::tie(told.frameRate, told.pixelAspect), std::tuple(30, Ratio{40, 33}));
}

// The source's size and aspect are both in the lists, in second place, and would be taken if no
// filter were there. Behind a filter the first entry is taken when nothing is preferred.
TEST_F(FormatNegotiation, ThroughAFilterTheWritersFirstSizeAndAspectAreTaken)
{
    mWriter.info.insert_or_assign(kInfoFrameSizes, Answer(2u, kPAL, kHD));
    mWriter.info.insert_or_assign(kInfoPixelAspects, Answer(2u, Ratio{40, 33}, kSourceAspect));
    AddFilter({});
    const VideoStreamFormat told = ToldToWriter();
    EXPECT_EQ(std::tie(told.size, told.pixelAspect), std::tuple(kPAL, Ratio{40, 33}));
}

// The answer is a mask of formats. The source's BGRA is kept if its bit is set, whatever is
// preferred; only a mask without it lets the preferred VUYA through.
TEST_F(FormatNegotiation, ChoosesThePixelFormat)
{
    ExpectChoices(kInfoPixelFormats, &VideoStreamFormat::pixelFormat,
                  {
                      {Answer::Failure(kErrAPIFailure), kPixelBGRA},
                      {Answer(kPixelRGB32 | kPixelBGRA), kPixelBGRA},
                      {Answer(kPixelVUYA | kPixelBGRA).Preferring(kPixelVUYA), kPixelBGRA},
                      {Answer(kAnyValue).Preferring(kPixelVUYA), kPixelBGRA},
                      {Answer(kPixelVUYA).Preferring(kPixelVUYA), kPixelVUYA},
                  });
}

TEST_F(FormatNegotiation, FailsWithoutACommonPixelFormatOrAFourCC)
{
    // Only the third call with this id fails. The two before it are answered, so the pass is
    // refused partway through the negotiation.
    Calls().Fail(Nth(3, "GetInfo(0x40000)"));
    EXPECT_EQ(Negotiate(), kErrIncompatibleColorSpace);
    Calls().Fail("GetFourCC", kErrWriterNotConfigured);
    EXPECT_EQ(Negotiate(), kErrWriterNotConfigured);
    // Both refusals come before the writer is asked to begin, so it has no pass to end.
    EXPECT_EQ(Calls().Count("BeginPass"), 0u);
}

TEST_F(FormatNegotiation, EachFilterIsToldWhatTheOneBeforeItPutsOut)
{
    mWriter.info.insert_or_assign(kInfoPixelFormats, Answer(kPixelVUYA | kPixelBGRA).Preferring(kPixelVUYA));
    VideoStreamFormat toldToScaler;
    VideoStreamFormat toldToNext;
    // The properties hold what goes into the filter when this is called and what comes out when it
    // returns, so the incoming format has to be read before the size is set.
    AddFilter({.describeOutput =
                   [&](IVInputProperties& output) {
                       toldToScaler = VideoStreamFormat::Of(output);
                       output.SetFrameSize(kPAL.width, kPAL.height);
                   },
               .info = {{kFilterInfoFrameSizes, Answer(2u, kNTSC, kHD)}}});
    AddFilter({.describeOutput = [&](IVInputProperties& output) {
        toldToNext = VideoStreamFormat::Of(output);
        output.SetFrameRate(50);
    }});

    const VideoStreamFormat told = ToldToWriter();
    // The scaler lists kNTSC before the source's size, and the first is taken. The pixel format is
    // the writer's preference, which reaches back through both filters.
    EXPECT_EQ(std::tie(toldToScaler.size, toldToScaler.pixelFormat), std::tuple(kNTSC, kPixelVUYA));
    // The second filter sees the scaler's kPAL but still 25 frames a second, as it sets 50 only
    // after reading.
    EXPECT_EQ(std::tie(toldToNext.size, toldToNext.frameRate), std::tuple(kPAL, 25));
    EXPECT_EQ(std::tie(told.size, told.pixelAspect, told.frameRate, told.duration, told.value, told.flag),
              std::tuple(kPAL, kSourceAspect, 50, TessTimeCode::Count(50), 7u, 3));
    // The size set by the scaler has ended up in the source object itself, which is why Negotiate
    // fills that object again for each pass.
    EXPECT_EQ(VideoStreamFormat::Of(*mSource).size, kPAL);
}

TEST_F(FormatNegotiation, TheWriterIsToldTheAudioFormatWithItsSampleSizeCode)
{
    const auto fields = [](const AudioStreamFormat& format) {
        return std::tuple(format.channelMask, format.channelCount, format.sampleRate, format.bitsPerSample,
                          format.sampleSize, format.interleave, format.feature, format.chunkSize,
                          format.duration);
    };
    // Looks up the newest writer at each call, so it gives the outcome of the latest pass.
    const auto told = [&] { return AudioStreamFormat::Of(*mWriter.writers.Newest().audioInput); };
    const AudioStreamFormat source{kChannels51,           6, 96000, 32, kSampleFloat32, kPlanar, 5, 512,
                                   TessTimeCode::Count(9)};
    // Written once only, because Negotiate rewrites the video fields and leaves these alone.
    source.WriteTo(*mSource);

    ASSERT_EQ(Negotiate(), kOK);
    EXPECT_EQ(fields(told()), fields(source));

    AddFilter({.streamKind = kAudioStream,
               .describeOutput = [](IVInputProperties& output) { output.SetSampleRate(8000); }});
    ASSERT_EQ(Negotiate(), kOK);
    EXPECT_EQ(told().sampleRate, 8000u);
}

TEST_F(FormatNegotiation, WhatTheSourceDoesNotSayTheWriterIsToldAsUnknownAudio)
{
    // Replaces the fixture's source with one that does not answer, so what the writer hears below
    // cannot come from mSource.
    ASSERT_EQ(static_cast<CVPushPipeline&>(*mPipeline).SetInputProperties(Make<SilentInputProperties>().get()),
              kOK);
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);

    const AudioStreamFormat told = AudioStreamFormat::Of(*mWriter.writers.Newest().audioInput);
    EXPECT_EQ(
        std::tuple(told.channelMask, told.channelCount, told.sampleRate, told.bitsPerSample, told.interleave),
        std::tuple(kChannelsStereo, 2u, 0u, 0u, 0u));
    EXPECT_EQ(VideoStreamFormat::Of(*mWriter.writers.Newest().videoInput).size, kNTSC);
}

// A preview is told BGRA although the writer offers only VUYA. Size and aspect come from the
// chosen group's settings, then partly from the stream's, and from the source if neither has them.
TEST_F(FormatNegotiation, APreviewTakesItsGeometryFromTheWritersSettings)
{
    constexpr u32 kFlags = kPassPreview | kPassWriting;
    mWriter.fileTypes[0].fourCC = kFourCCMPEG2;
    mWriter.info.insert_or_assign(kInfoPixelFormats, Answer(kPixelVUYA).Preferring(kPixelVUYA));
    const auto geometry = [&](u32 groupIndex) {
        mPipeline->SetGroupIndex(groupIndex);
        const VideoStreamFormat told = ToldToWriter(kFlags);
        EXPECT_EQ(told.pixelFormat, kPixelBGRA);
        return std::pair(told.size, told.pixelAspect);
    };
    EXPECT_EQ(geometry(kNoGroup), std::pair(kHD, kSourceAspect));
    EXPECT_EQ(Calls().Count("GetPreviewObject"), 2u);

    // Changing the writer's state is enough for the next calls, since the geometry is worked out
    // anew in each pass.
    WriterState& writer = mWriter.writers.Newest();
    writer.video.media = EmptyVault();
    writer.video.codecs[0].properties = WithSize(kPAL, WithAspectCode(3));
    writer.groups = {
        {.target = WithSize(kNTSC),
         .codecs = {{kVideoStream, {.properties = WithSize(kPAL, WithAspectCode(2))}}}},
        {.target = EmptyVault()},
    };
    // The media vault is empty, so the size comes from the codec. Its aspect code 3 means a 16:9
    // picture, and 16 * 576 over 9 * 702 reduces by 9 to 1024:702.
    EXPECT_EQ(geometry(kNoGroup), std::pair(kPAL, Ratio{1024, 702}));
    // The group's target gives the size even though its codec names kPAL, while the codec still
    // gives the aspect: code 2 at 720 by 480 is 10:11.
    EXPECT_EQ(geometry(0), std::pair(kNTSC, Ratio{10, 11}));
    // A group without geometry falls back on the stream for its size, but not for its aspect.
    EXPECT_EQ(geometry(1), std::pair(kPAL, kSourceAspect));
}

// The format decides which property is read and what its codes mean: code 4 gives a ratio for
// H.264, square pixels for F4V and nothing for MPEG-4. Code 2 for MPEG-2 at 1280 by 720 is 4 * 720
// to 3 * 1280, left unreduced as 2880:3840. A zero width gives no ratio, and neither does a height
// of 0x10000001, as 16 times that no longer fits in 32 bits. The FLV rows depend on the size in
// the vault, not on the one passed in.
TEST(WriterGeometry, EachFormatKeepsItsPixelAspectInItsOwnWay)
{
    const struct {
        u32 fourCC;
        Vault vault;
        FrameSize size;
        std::optional<Ratio> aspect;
    } cases[] = {
        {kFourCCWindowsMedia, WithRatio(kPropVideoAspect, 1), kHD, {{9, 10}}},
        {kFourCCWindowsMedia, WithRatio(kPropVideoAspect, 8), kHD, {}},
        {kFourCCWindowsMedia, WithRatio(kPropVideoAspect, kCustomRatioId, {5, 7}), kHD, {{5, 7}}},
        {kFourCCVCD, WithAspectCode(12), kHD, {{10, 11}}},
        {kFourCCMPEG1, WithAspectCode(15), kHD, {}},
        {kFourCCMPEG2, WithAspectCode(2), kHD, {{2880, 3840}}},
        {kFourCCDVD, WithAspectCode(2), kPAL, {{768, 702}}},
        {kFourCCH264, WithAspectCode(3), kNTSC, {{40, 33}}},
        {kFourCCH264, WithAspectCode(4), kHD, {{221 * 720, 100 * 1280}}},
        {kFourCCH264, WithAspectCode(3), {0, 720}, {}},
        {kFourCCH264, WithAspectCode(3), {1280, 0x1000'0001}, {}},
        {kFourCCMPEG4, WithAspectCode(4), kHD, {}},
        {kFourCCF4VNative, WithAspectCode(3), kHD, {{16 * 720, 9 * 1280}}},
        {kFourCCF4VNative, WithAspectCode(4), kHD, {{1, 1}}},
        {kFourCCFLVNative, WithSize(kPAL), kHD, {{1, 1}}},
        {kFourCCFLVNative, WithSize({720, 0}), kHD, {}},
        {kFourCCRealMedia, nullptr, kHD, {{1, 1}}},
        {kFourCCAVI, WithRatio(kPropPixelAspectRatio, 9), kHD, {{4, 3}}},
        {kFourCCAVI, WithAspectCode(1), kHD, {}},
    };
    // The loop has to go by reference: the distance from the start of the array is the row number
    // in the message, and a copy would have no such place.
    for (const auto& row : cases)
        EXPECT_EQ(PixelAspectRatioForFormat(row.vault.get(), row.size, row.fourCC), row.aspect) << &row - cases;
}

} // namespace
} // namespace Tessaro::Testing
