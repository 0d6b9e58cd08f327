// The formats that an export agrees on, and what it derives from them.
#include "bridge/AudioNegotiation.h"
#include "bridge/ExportStopwatch.h"
#include "bridge/FrameBuffers.h"
#include "bridge/PixelFormats.h"
#include "bridge/Utilities/AudioExportHandler/Inc/AudioExportHandler.h"
#include "bridge/VideoNegotiation.h"
#include "platform/framework/Application.h"
#include "platform/framework/Contract.h"
#include "tessaro/support/ScopeExit.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TraceLog.h"

#include <gmock/gmock.h>

#include <limits>
#include <numeric>

namespace Tessaro::Testing {
namespace {

using namespace ZELWrapper;
using mxomediatypes::FrameRate;

// A writer's answer that fails. The functions tested below turn it into a fallback value, except
// NegotiateAudioChannelType, which hands the code on to its caller.
const Answer kFailure = Answer::Failure(kErrAPIFailure);
constexpr char kNoColorspace[] = "Could not configure colorspace.";

// Scripts the writer's answer to one question, runs one negotiation function and compares what it
// returns. A table leaves its last answer in place, so a later call in the same test still gets it
// unless the answer is set again.
class BridgeNegotiation : public EngineFixture {
protected:
    // The functions that take just the pipeline have to find the writer in it, so the writer is
    // added before any test body runs.
    BridgeNegotiation() { Check(mPipeline->AddComponent(kWriterComponent, mObject.get(), 1)); }

    /// Each case is the writer's answer to `question`, and what `negotiate` must make of it.
    template <class Negotiate>
    void Expect(u32 question, Negotiate negotiate,
                const std::vector<std::pair<Answer, std::invoke_result_t<Negotiate>>>& cases)
    {
        for (size_t row = 0; row < cases.size(); ++row) {
            mWriter.info[question] = cases[row].first;
            EXPECT_EQ(negotiate(), cases[row].second) << "row " << row;
        }
    }

    // Declared before the pipeline, so that it exists when the constructor adds it and is
    // destroyed after the pipeline that uses it.
    const VInterfacePtr<IVPushWriter> mObject = NewWriter();
    const VInterfacePtr<IVPushPipeline5> mPipeline = NewPushPipeline();
};

// A preferred size wins even when the list lacks it, and after that the first listed size wins,
// even if the sequence's own size is listed second. A count of 0 still lets the first size
// through. An "any" as the count or as a later entry gives the sequence's size, and so does a
// count of 1000 with no sizes behind it. Width and height are settled separately: 720 by "any"
// becomes 720 by 360.
TEST_F(BridgeNegotiation, FrameSize)
{
    const FrameSize sequence{640, 360};
    const auto negotiate = [&] { return NegotiateFrameSize(*mPipeline, sequence); };
    Expect(kInfoFrameSizes, negotiate,
           {
               {Answer(1u, 720u, 480u).Preferring(320u, 240u), {320, 240}},
               {Answer(2u, 720u, 480u, sequence), {720, 480}},
               {Answer(0u, 720u, 480u), {720, 480}},
               {Answer(kAnyValue, 720u, 480u), sequence},
               {Answer(2u, 720u, 480u, kAnyValue, kAnyValue), sequence},
               {Answer(kAnyValue).Preferring(320u, 240u), {320, 240}},
               {Answer(1u, kAnyValue, kAnyValue).Preferring(kAnyValue, kAnyValue), sequence},
               {Answer(1u, 720u, kAnyValue), {720, 360}},
               {Answer(1000u), sequence},
               {Answer(), sequence},
               {kFailure, sequence},
           });
}

TEST_F(BridgeNegotiation, FieldType)
{
    // The two sides number their field types differently, so the value cannot be passed straight
    // through: 5 becomes 1 and 1 becomes 2. Types 3 and 4, an empty answer and a failure all
    // become 0.
    const auto negotiate = [&] { return NegotiateFieldType(*mPipeline); };
    Expect(kInfoFieldType, negotiate,
           {{Answer(5u), 1}, {Answer(1u), 2}, {Answer(3u), 0}, {Answer(4u), 0}, {Answer(), 0}, {kFailure, 0}});
}

TEST_F(BridgeNegotiation, PixelFormat)
{
    // Only a preference moves the result away from 0x80: a list that holds nothing but 0x800000
    // still gives 0x80. A preferred 0 is taken literally, while a preferred "any" is not.
    const auto negotiate = [&] { return NegotiatePixelFormat(*mPipeline); };
    Expect(kInfoPixelFormats, negotiate,
           {
               {Answer(0x800080u).Preferring(0x800000u), 0x800000},
               {Answer(0x800080u).Preferring(0u), 0},
               {Answer(0x800080u), 0x80},
               {Answer(0x800000u), 0x80},
               {Answer(kAnyValue).Preferring(kAnyValue), 0x80},
               {kFailure, 0x80},
           });

    // Only a writer that cannot even say how long its answer is leaves the colour space unknown.
    for (const auto& [failing, traces] : {std::pair<Match, Lines>{Nth(1, "GetInfo(0x40000)"), {kNoColorspace}},
                                          {Nth(2, "GetInfo(0x40000)"), {}}}) {
        Lines traced;
        const TraceLog log(traced);
        // The answer prefers 0x800000, so a result of 0x80 shows that the failure took effect and
        // not the answer.
        mWriter.info[kInfoPixelFormats] = Answer(0x800000u).Preferring(0x800000u);
        // Drops the failure rule of the previous case before the next one is set.
        Calls().Reset();
        Calls().Fail(failing);
        EXPECT_EQ(negotiate(), 0x80);
        EXPECT_EQ(traced, traces) << failing.number;
    }
    // The table below asks the same question, so the last failure rule must be gone by then.
    Calls().Reset();

    // One deep format in the list is enough: 0x80080 contains 0x80000. A preference overrides the
    // list in both directions, so a preferred 0x80 makes the same list count as not deep.
    const auto isDeep = [&] { return QueryHighBitDepthSupport(*mObject); };
    Expect(kInfoPixelFormats, isDeep,
           {
               {Answer(0x80080u), true},
               {Answer(0x80u).Preferring(0x100000u), true},
               {Answer(0x80080u).Preferring(0x80u), false},
               {kFailure, false},
           });
}

TEST_F(BridgeNegotiation, FrameRate)
{
    const auto ticks = [](f64 rate) { return FrameRate(rate).GetTicksPerFrame(); };
    // The sequence runs at 30000/1001, about 29.97003, which lies just above the written 29.97.
    // Without the tolerance it would fall outside a range that ends there. 29.969 is more than a
    // thousandth away and stays as it is, so the sequence is then too fast for the range and gets
    // the low end, 25.
    const auto ntsc = [&] {
        return NegotiateFrameRate(*mObject, *mPipeline, 30000.0 / 1001).GetTicksPerFrame();
    };
    // The rates that a writer names in single precision stand for the exact ones, to a thousandth.
    Expect(kInfoFrameRates, ntsc,
           {
               {Answer(23.976f, 29.97f), ticks(30000.0 / 1001)},
               {Answer(29.97f, 29.97f), ticks(30000.0 / 1001)},
               {Answer(29.98f, 30.0f), ticks(29.98f)},
               {Answer(25.0f, 29.969f), ticks(25)},
               {Answer(59.94f, 60.0f), ticks(60000.0 / 1001)},
           });
    // A sequence rate outside the range gives the low end, not the nearest one: 50 against 23 to
    // 30 becomes 23. A preferred rate wins even from outside the range, as 59.94 does. An empty
    // answer gives 30000/1001, whereas a failed one keeps the sequence's 50.
    const auto negotiate = [&] { return NegotiateFrameRate(*mObject, *mPipeline, 50).GetTicksPerFrame(); };
    const Answer range(23.0f, 30.0f);
    Expect(kInfoFrameRates, negotiate,
           {
               {Answer(23.0f, 50.0f), ticks(50)},
               {range, ticks(23)},
               {Answer(23.976f, 29.97f), ticks(24000.0 / 1001)},
               {range.Preferring(25.0f), ticks(25)},
               {range.Preferring(29.9701f), ticks(30000.0 / 1001)},
               {range.Preferring(59.94f), ticks(60000.0 / 1001)},
               {range.Preferring(23.976f), ticks(24000.0 / 1001)},
               {range.Preferring(29.98f), ticks(29.98f)},
               {Answer(2.0f, 2.0f), ticks(2)}, // The bits of `kAnyValue` at each end.
               {Answer(kAnyValue), ticks(50)},
               {Answer(), ticks(30000.0 / 1001)},
               {kFailure, ticks(50)},
           });

    // A Windows Media writer names its rates as 64-bit ticks per frame instead of floats, so the
    // slow end of a range is the larger number. The fallbacks stay the same: 50 against 24 to 30
    // gives 24.
    mWriter.fileTypes[0].fourCC = kFourCCWindowsMedia;
    Expect(kInfoFrameRates, negotiate,
           {
               {Answer(ticks(24), ticks(60)), ticks(50)},
               {Answer(ticks(24), ticks(30)), ticks(24)},
               {Answer(ticks(24), ticks(60)).Preferring(ticks(29.97)), ticks(29.97)},
               {Answer(HostTicks{kAnyValue}, HostTicks{kAnyValue}), HostTicks{kAnyValue}},
               // A preferred rate is a rate, whatever the bits of its low word.
               {Answer(ticks(24), ticks(60)).Preferring(HostTicks{kAnyValue}), HostTicks{kAnyValue}},
               {Answer(ticks(24), ticks(60)).Preferring(HostTicks{0x1'4000'0000}), HostTicks{0x1'4000'0000}},
           });
}

TEST_F(BridgeNegotiation, PixelAspectRatio)
{
    // The answer comes in two shapes, a bare numerator and denominator or a count followed by
    // ratios. An "any" in either half, or a denominator of 0, gives square pixels, 1:1.
    const auto negotiate = [&] { return NegotiatePixelAspectRatio(*mPipeline); };
    Expect(kInfoPixelAspects, negotiate,
           {
               {Answer(10u, 11u), {10, 11}},
               {Answer(10u, 11u).Preferring(40u, 33u), {40, 33}},
               {Answer(1u, Ratio{10, 11}), {10, 11}},
               {Answer(2u, Ratio{10, 11}, Ratio{1, 1}), {1, 1}},
               {Answer(kAnyValue, 11u), {1, 1}},
               {Answer(10u, kAnyValue), {1, 1}},
               {Answer(10u, 0u), {1, 1}},
               {kFailure, {1, 1}},
           });
}

TEST_F(BridgeNegotiation, SampleType)
{
    // A single bit maps to one sample type, for example 0x8 to 4 and 0x10 to 5. When several bits
    // are set without a preference, as in 0x18, neither is picked and the result is 3, which is
    // also the sequence's own type here.
    const auto negotiate = [&] { return NegotiateAudioSampleType(*mObject, 3); };
    Expect(kInfoSampleSizes, negotiate,
           {
               {Answer(0x42u).Preferring(0x40u), 6},
               {Answer(0x42u).Preferring(0x80u), 3},
               {Answer(0x1u), 1},
               {Answer(0x8u), 4},
               {Answer(0x10u), 5},
               {Answer(0x18u), 3},
               {Answer(kAnyValue), 3},
               {kFailure, 3},
           });
}

TEST_F(BridgeNegotiation, SampleRate)
{
    // Unlike the frame size, the sequence's own rate wins wherever it stands in the list; failing
    // that, the first rate is taken. The count limits the search, so a 44100 behind a count of 1
    // is not seen. The length of the answer limits it too: a count of 1000 with one rate gives
    // that rate.
    const auto negotiate = [&] { return NegotiateAudioSampleRate(*mObject, 44100); };
    Expect(kInfoSampleRates, negotiate,
           {
               {Answer(2u, 48000u, 44100u).Preferring(32000u), 32000},
               {Answer(2u, 48000u, 44100u), 44100},
               {Answer(2u, 48000u, 32000u), 48000},
               {Answer(1u, 48000u, 44100u), 48000},
               {Answer(1000u, 48000u), 48000},
               {Answer(0u), 44100},
               {Answer(kAnyValue, 48000u), 44100},
               {Answer(1u, kAnyValue).Preferring(kAnyValue), 44100},
               {kFailure, 44100},
           });
}

TEST_F(BridgeNegotiation, ChannelType)
{
    // The type is both input and output, so each call starts from a fresh copy of the source type.
    // The inner lambda holds the source by value because it outlives the call that made it.
    const auto from = [&](u32 source) {
        return [&, source] {
            u32 type = source;
            const VRESULT result = NegotiateAudioChannelType(*mObject, type);
            return std::pair(result, type);
        };
    };
    // A list can narrow the layout but not widen it: stereo offered 0x3F and 0x4 becomes mono. A
    // preference may widen it, as the preferred 0x3F does. The unknown preference 0xFF is passed
    // over in favour of the list. On an error the type keeps its value.
    Expect(kInfoChannelMasks, from(kHostStereo),
           {
               {Answer(2u, 0x4u, 0x3u), {kOK, kHostStereo}},
               {Answer(2u, 0x3Fu, 0x4u), {kOK, kHostMono}},
               {Answer(1u, 0x3u).Preferring(0x3Fu), {kOK, kHost51}},
               {Answer(1u, 0x3u).Preferring(0xFFu), {kOK, kHostStereo}},
               {Answer(kAnyValue), {kOK, kHostStereo}},
               {Answer(), {kOK, kHostStereo}},
               {Answer(1000u, 0x3Fu), {0xC0130006, kHostStereo}},
               {kFailure, {kErrAPIFailure, kHostStereo}},
           });
    Expect(kInfoChannelMasks, from(kHost51), {{Answer(2u, 0x3u, 0x4u), {kOK, kHostStereo}}});
    // Both offers have more channels than the source, so nothing fits and the call fails, leaving
    // the type at mono.
    Expect(kInfoChannelMasks, from(kHostMono), {{Answer(2u, 0x3u, 0x3Fu), {0xC0130006, kHostMono}}});
    // Sixteen channels become mono even though stereo is on offer, unlike 5.1 above.
    Expect(kInfoChannelMasks, from(kHostSixteenChannels), {{Answer(2u, 0x3u, 0x4u), {kOK, kHostMono}}});
}

TEST_F(BridgeNegotiation, ChunksAndInterleave)
{
    const auto at = [&](f64 framesPerSecond) {
        return [&, framesPerSecond] { return QueryAudioChunkSize(*mObject, framesPerSecond, 48000); };
    };
    // 48000 samples over 25 frames are 1920. That size is used when the writer names none, says
    // "any", says 0 or fails.
    Expect(kInfoAudioChunkSize, at(25),
           {{Answer(1152u), 1152}, {Answer(kAnyValue), 1920}, {Answer(0u), 1920}, {kFailure, 1920}});
    // The failure from the table's last row is still in place, so the size is derived: 48000 / 29
    // is 1655.17, rounded down. At a million frames a second the quotient is 0.048, and the result
    // is held at 1.
    EXPECT_EQ(at(29)(), 1655);
    EXPECT_EQ(at(1e6)(), 1);
    mWriter.fileTypes[0].fourCC = kFourCCWindowsMedia;
    // For Windows Media the same 1655.17 is rounded up.
    EXPECT_EQ(at(29)(), 1656);

    // Only the answer 2 means separate planes. An unknown value and a failure both count as
    // interleaved.
    const auto interleaves = [&] { return QueryAudioInterleave(*mObject); };
    Expect(kInfoAudioInterleave, interleaves,
           {{Answer(1u), true}, {Answer(2u), false}, {Answer(3u), true}, {kFailure, true}});
}

TEST(SampleConversion, ScalesTruncatesAndClips)
{
    constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
    constexpr f32 kInfinity = std::numeric_limits<f32>::infinity();
    const std::vector<f32> samples = {0, 0.5f, -0.3f, 1, kInfinity, -1, -1.5f, kNaN};
    // In the integer types full scale clips to the largest value, and NaN becomes silence, which
    // is 0x80 in the unsigned type 1. -0.3 × 128 is -38.4, cut to -38 or 0xDA, and type 1 adds
    // 0x80 to get 0x5A. The 24-bit word equals the top three bytes of the 32-bit one, so
    // 0xD9999980 gives 0xD99999, where cutting towards zero would give 0xD9999A. Type 6 passes
    // infinity, -1.5 and NaN through unclipped.
    const struct {
        u32 littleEndianType;
        // Empty for the types of one byte, which have no byte order.
        std::optional<u32> bigEndianType;
        u32 bytes;
        std::vector<u32> words;
    } cases[] = {
        {1, {}, 1, {0x80, 0xC0, 0x5A, 0xFF, 0xFF, 0, 0, 0x80}},
        {2, {}, 1, {0, 0x40, 0xDA, 0x7F, 0x7F, 0x80, 0x80, 0}},
        {3, 8, 2, {0, 0x4000, 0xD99A, 0x7FFF, 0x7FFF, 0x8000, 0x8000, 0}},
        {4, 9, 3, {0, 0x400000, 0xD99999, 0x7FFFFF, 0x7FFFFF, 0x800000, 0x800000, 0}},
        {5, 10, 4, {0, 0x40000000, 0xD9999980, 0x7FFFFFFF, 0x7FFFFFFF, 0x80000000, 0x80000000, 0}},
        {6, 11, 4, {0, 0x3F000000, 0xBE99999A, 0x3F800000, 0x7F800000, 0xBF800000, 0xBFC00000, 0x7FC00000}},
    };
    // One channel, so the interleaved buffer holds the samples in their own order. The bytes are
    // copied out because the handler and its buffer end with the call.
    const auto converted = [&](u32 type) {
        AudioExportHandler handler(kHostMono, type, 48000);
        handler.AllocateBuffers(samples.size());
        std::ranges::copy(samples, handler.ChannelBuffers()[0]);
        handler.Convert(static_cast<u32>(samples.size()));
        return Bytes(handler.InterleavedBuffer(),
                     handler.InterleavedBuffer() + samples.size() * handler.SampleSize());
    };

    for (const auto& [littleEndianType, bigEndianType, bytes, words] : cases) {
        SCOPED_TRACE(littleEndianType);
        Bytes littleEndian;
        Bytes bigEndian;
        for (const u32 word : words) {
            const Bytes lowFirst = BytesOf(word);
            // Both orders come from the low bytes of the word. 0xD99A is stored as 9A D9 00 00:
            // the first two bytes give 9A D9, and the last two of the reversed sequence give D9
            // 9A.
            littleEndian.insert(littleEndian.end(), lowFirst.begin(), lowFirst.begin() + bytes);
            bigEndian.insert(bigEndian.end(), lowFirst.rend() - bytes, lowFirst.rend());
        }
        EXPECT_EQ(converted(littleEndianType), littleEndian);
        if (bigEndianType) {
            EXPECT_EQ(converted(*bigEndianType), bigEndian);
        }
    }
}

TEST(SampleConversion, RefusesATypeWithoutASizeAndAChunkOf4GiB)
{
    // 7 is the gap between the little-endian types and the big-endian ones that start at 8.
    EXPECT_THROW(AudioExportHandler(kHostStereo, 7, 48000), mxocore::utility::ContractViolation);
    // 2^30 frames of two 16-bit channels are 2^32 bytes, a size that would wrap to 0 in 32 bits.
    EXPECT_THROW(AudioExportHandler(kHostStereo, kHostSampleInt16, 48000).AllocateBuffers(1 << 30),
                 ZEL::ZELVRException);
}

TEST(AudioExportHandler, KeepsItsFormatAndSizesItsBuffersByIt)
{
    // The unknown channel type 9 counts as 0 channels and still goes through allocation,
    // conversion and release.
    const struct {
        u32 channelType;
        u32 channels;
    } layouts[] = {{kHostMono, 1}, {kHostStereo, 2}, {kHost51, 6}, {kHostSixteenChannels, 16}, {9, 0}};
    for (const auto& [channelType, channels] : layouts) {
        SCOPED_TRACE(channelType);
        AudioExportHandler handler(channelType, kHostSampleInt24BigEndian, 44100.5);
        EXPECT_EQ(handler.ChannelType(), channelType);
        EXPECT_EQ(handler.SampleType(), kHostSampleInt24BigEndian);
        EXPECT_EQ(handler.SampleRate(), 44100.5);
        EXPECT_EQ(handler.ChannelCount(), channels);
        EXPECT_EQ(handler.SampleSize(), 3u);
        std::vector<u32> identity(channels);
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(std::vector<u32>(handler.ChannelOrder().begin(), handler.ChannelOrder().end()), identity);
        EXPECT_EQ(handler.Frames(), 0u);
        EXPECT_FALSE(handler.OwnsInterleaved());

        handler.AllocateBuffers(100);
        EXPECT_EQ(handler.Frames(), 100u);
        EXPECT_TRUE(handler.OwnsInterleaved());
        for (u32 channel = 0; channel < channels; ++channel)
            std::fill_n(handler.ChannelBuffers()[channel], 100, 1.0f);
        // Full scale in big-endian 24 bits is 7F FF FF, so every third byte is 0x7F, and 100
        // frames take 300 bytes a channel. With 0 channels the range is empty and the check holds
        // trivially.
        handler.Convert(100);
        EXPECT_TRUE(std::all_of(handler.InterleavedBuffer(), handler.InterleavedBuffer() + 300 * channels,
                                [n = 0](u8 byte) mutable { return byte == (n++ % 3 == 0 ? 0x7F : 0xFF); }));

        // Freeing brings the handler back to the state it had before AllocateBuffers.
        handler.FreeBuffers();
        EXPECT_EQ(handler.Frames(), 0u);
        EXPECT_FALSE(handler.OwnsInterleaved());
    }
}

/// The formats' characters, with "any" for the end mark.
std::string Spelled(const std::vector<u32>& formats)
{
    std::string text;
    // Taken by reference, so that the characters are read from the element's own memory, lowest
    // address first.
    for (const u32& format : formats)
        text += format == 0 ? "any" : std::string(reinterpret_cast<const char*>(&format), sizeof format) + ' ';
    return text;
}

TEST(RenderPixelFormats, AreListedBestFirst)
{
    // The 26 formats that all four lists share, in the same order.
    const std::string always =
        "uyvy uyv7 yuy2 yuy3 v210 v211 yv12 yvi2 yv1f yvif yv17 yvi7 Yv12 Yvi2 Yv1f Yvif "
        "Yv17 Yvi7 dvn2 dvp2 dvn5 dvp5 dvn7 dvp7 dvn1 dvp1 ";
    const std::string deep = "VUya BGra Vuya Bgra ";
    // The first flag inserts the deep formats after the shared ones, and the second puts VUYA in
    // front. vUYa appears only when both are set, ahead of everything else.
    EXPECT_EQ(Spelled(BuildRenderPixelFormatList(false, false)), always + "vuya bgra any");
    EXPECT_EQ(Spelled(BuildRenderPixelFormatList(false, true)), "VUYA " + always + "vuya bgra any");
    EXPECT_EQ(Spelled(BuildRenderPixelFormatList(true, false)), always + deep + "vuya bgra any");
    EXPECT_EQ(Spelled(BuildRenderPixelFormatList(true, true)), "vUYa VUYA " + always + deep + "vuya bgra any");
}

TEST(PushedPixelFormat, FollowsTheWriterItsDepthAndTheFrameHeight)
{
    // The depth flag matters for the Flash writer but not for AVI. For MPEG-2, Blu-ray and H.264
    // the change from vuya to VUYA comes above 576 lines, while a DVD keeps vuya at any height
    // tested here.
    const struct {
        u32 engineFormat;
        u32 fourCC;
        bool deep;
        u32 height;
        u32 hostFormat;
    } cases[] = {
        {0x80, kFourCCAVI, true, 1080, HostPixelFormat("bgra")},
        {0x80000, kFourCCAVI, true, 1080, HostPixelFormat("bgra")},
        {0x100000, kFourCCAVI, true, 1080, HostPixelFormat("argb")},
        {0x80, kFourCCFLVNative, true, 1080, HostPixelFormat("Bgra")},
        {0x80, kFourCCFLVNative, false, 1080, HostPixelFormat("bgra")},
        {0x800000, kFourCCMPEG2, false, 577, HostPixelFormat("VUYA")},
        {0x800000, kFourCCMPEG2BluRay, false, 577, HostPixelFormat("VUYA")},
        {0x800000, kFourCCH264, false, 577, HostPixelFormat("VUYA")},
        {0x800000, kFourCCH264, false, 576, HostPixelFormat("vuya")},
        {0x800000, kFourCCDVD, false, 577, HostPixelFormat("vuya")},
    };
    // The loop variable must be a reference, because its distance from the start of the array
    // gives the row number in the message.
    for (const auto& row : cases) {
        EXPECT_EQ(ChooseConvertPixelFormat(row.engineFormat, row.fourCC, row.deep, row.height),
                  ConvertPixelFormatFromHost(row.hostFormat))
            << "row " << &row - cases;
    }

    STH::SetApplicationType(STH::kSerialApplication);
    // The application type is global, so it is put back for the tests that follow.
    const ScopeExit restore([] { STH::SetApplicationType(STH::kStandardApplication); });
    // The same arguments gave the deep Bgra in the table above; a serial application gets the
    // 8-bit format.
    EXPECT_EQ(ChooseConvertPixelFormat(0x80, kFourCCFLVNative, true, 1080),
              ConvertPixelFormatFromHost(kHostPixelBGRA));
}

// 8 processors get 16 buffers. 32 would get 64, but memory cuts that to 37, and to 9 with the flag
// set. A single GiB cuts the 16 to 12. However large the frame, one buffer remains: 65536 by 65536
// is 2^32 pixels, more than 32 bits can count.
TEST(FrameBufferCount, IsTwoForEachProcessorAsFarAsMemoryAllows)
{
    constexpr u64 kGiB = 1 << 30;
    EXPECT_EQ(ComputeFrameBufferCount({1920, 1080}, false, 8, 16 * kGiB), 16);
    EXPECT_EQ(ComputeFrameBufferCount({1920, 1080}, false, 32, 64 * kGiB), 37);
    EXPECT_EQ(ComputeFrameBufferCount({1920, 1080}, true, 32, 64 * kGiB), 9);
    EXPECT_EQ(ComputeFrameBufferCount({1920, 1080}, false, 8, kGiB), 12);
    EXPECT_EQ(ComputeFrameBufferCount({65536, 65536}, false, 8, 64 * kGiB), 1);
    EXPECT_EQ(FramePoolSize({65536, 65536}), 3);
}

TEST(FrameBufferSize, LeavesTwentyBytesSpareInWholeBlocksOf2KiB)
{
    // 507 pixels of 4 bytes are 2028, and 20 spare bytes fill one block of 2048 exactly. One more
    // pixel makes 2052 and needs a second block.
    EXPECT_EQ(FrameLayout::Of(kPMFormatVUYA601, {507, 1})->bufferBytes, 2048);
    EXPECT_EQ(FrameLayout::Of(kPMFormatVUYA601, {508, 1})->bufferBytes, 4096);
    // The pixels alone take 0xFFFFFFFC bytes, so the spare bytes would push the size past 32 bits,
    // and there is no layout.
    EXPECT_FALSE(FrameLayout::Of(kPMFormatVUYA601, {1, 0x3FFFFFFF}));
}

TEST(FrameWaitStopwatch, ReadsZeroWhileItRunsAndDistrustsACounterThatDrifts)
{
    ExportStopwatch stopwatch;
    stopwatch.Start();
    EXPECT_EQ(stopwatch.GetElapsedMilliseconds(), 0);

    // A difference of 0.4 between the two readings is tolerated and the first is kept; at 0.7 the
    // second replaces it. A negative time does not come out.
    EXPECT_EQ(ExportStopwatch::Reconcile(2.0, 2.4), 2.0);
    EXPECT_EQ(ExportStopwatch::Reconcile(2.0, 2.7), 2.7);
    EXPECT_EQ(ExportStopwatch::Reconcile(-0.1, 0), 0);
}

} // namespace
} // namespace Tessaro::Testing
