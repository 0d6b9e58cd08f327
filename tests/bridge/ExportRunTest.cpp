// Exports that go well, or that the user stops.
#include "ExportRunFixture.h"
#include "bridge/FrameBuffers.h"
#include "engine/StreamFormats.h"
#include "services/PluginMutex.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/HostConnection.h"

#include <future>
#include <latch>
#include <numeric>
#include <set>

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Video is timed in frames and audio in units of 100 nanoseconds, so one frame at 25 a second is
// 400'000 of the latter.
constexpr auto Count = TessTimeCode::Count;
constexpr auto HundredNanos = TessTimeCode::HundredNanos;

// Reads the bytes as 16-bit numbers, and throws if a lone byte is left at the end. The fixture's
// samples can be told apart up to position 327, since 32800 for position 328 is already beyond
// full scale.
std::vector<int> Samples(const Bytes& bytes)
{
    std::vector<int> samples;
    for (size_t offset = 0; offset < bytes.size(); offset += sizeof(u16))
        samples.push_back(ReadAs<u16>(bytes, offset).value());
    return samples;
}

/// What the sequence holds in `count` stereo samples from `first` on.
std::vector<int> Stereo(int first, int count)
{
    std::vector<int> samples;
    // Both channels of a position lie side by side: position 2 gives 200 and 201.
    for (int position = first; position < first + count; ++position)
        samples.insert(samples.end(), {position * 100, position * 100 + 1});
    return samples;
}

// The pictures to expect when no frame is lost or out of order. A picture is known by one byte, so
// this serves for up to 256 frames.
std::vector<int> Frames(int count)
{
    std::vector<int> frames(count);
    std::iota(frames.begin(), frames.end(), 0);
    return frames;
}

/// Draws and completes each frame on the exporter thread, before its request returns.
exportStdParms HostWithoutRenderThreads()
{
    // Everything here is static because the replacement functions are lambdas without captures,
    // the only kind that converts to a function pointer, and because the returned parameters point
    // to it after the call.
    static const ZELWrapper::HostConnection host{Host::StandardParameters()};
    static RenderCompletionProc complete;
    static void* context;

    static SequenceRenderSuite render = host.AcquireSuite<SequenceRenderSuite>();
    // Keeps the callback and its context instead of passing them to the host, whose own renderer
    // is not used.
    render.SetAsyncRenderCompletionProc = [](u32, RenderCompletionProc proc, void* procContext) {
        complete = proc;
        context = procContext;
        return kHostOK;
    };
    // The completion runs before this function returns, so the exporter must cope with a frame
    // that arrives while it is still making the request. A failed drawing is reported through the
    // completion's status, while the request itself succeeds.
    render.QueueAsyncVideoFrameRender = [](u32 renderer, HostTicks time, u32*, const RenderRequest* request,
                                           u32, void*) {
        const u32 rowBytes = 4 * request->width;
        Host::PixelBufferPtr frame = Host::NewPixelBuffer(rowBytes * request->height, 4);
        frame->rowBytes = rowBytes;
        frame->pixelFormat = kHostPixelBGRA;
        const HostResult drawn = DrawNumberedFrame(
            time, {kHostPixelBGRA, request->width, request->height, rowBytes, true, frame->bytes});
        const RenderCompletion completion{.status = static_cast<u32>(drawn), .repeatCount = 1};
        // The completion takes over the buffer, which is why it is released from its owner here.
        complete(renderer, context, time, frame.release(), &completion);
        return kHostOK;
    };

    static BasicSuite basic = *host.stdParms.getBasicSuite();
    // Other suites come from the host unchanged. The request still goes to the host first, so
    // acquiring and releasing stay balanced there.
    basic.AcquireSuite = [](const char* name, i32 version, const void** suite) {
        const HostResult result = host.stdParms.getBasicSuite()->AcquireSuite(name, version, suite);
        if (std::string_view(name) == SequenceRenderSuite::kName)
            *suite = &render;
        return result;
    };
    return {host.stdParms.interfaceVersion, [] { return &std::as_const(basic); }};
}

using ExportVideo = ExportRunFixture;

TEST_F(ExportVideo, PushesEachFrameTopRowFirstAndItsAudioAfterIt)
{
    ASSERT_EQ(Export(), 0);

    // At 100 samples a second and 25 frames a second, each frame brings one chunk of 4 samples.
    EXPECT_EQ(Written(), "begin video audio video audio video audio finished");
    EXPECT_EQ(Writer().outputPath, mSandbox.Path("out.tst"));
    EXPECT_EQ(ZELWrapper::GetLastEncoderErrorVRESULT(), kOK);
    EXPECT_THAT(mEvents, IsEmpty());
    EXPECT_THAT(mTraces, IsEmpty());

    EXPECT_THAT(Pictures(), ElementsAre(0, 1, 2));
    EXPECT_THAT(Each(kVideoStream, &Push::time), ElementsAre(Count(0), Count(1), Count(2)));
    const Push last = mWriter.Pushes(kVideoStream).back();
    EXPECT_EQ(last.rowBytes, 8);
    // Each pixel is frame, row, column and 255. Row 0 comes first, so a picture stored bottom row
    // first would show 1 in the second byte.
    EXPECT_EQ(last.bytes, (Bytes{2, 0, 0, 255, 2, 0, 1, 255, 2, 1, 0, 255, 2, 1, 1, 255}));

    // Three frames of 4 samples, joined without a gap or an overlap.
    EXPECT_EQ(Samples(mWriter.PushedBytes(kAudioStream)), Stereo(0, 12));
    EXPECT_THAT(Each(kAudioStream, &Push::time),
                ElementsAre(HundredNanos(0), HundredNanos(400'000), HundredNanos(800'000)));
}

TEST_F(ExportVideo, AsksTheHostForWhatItTellsTheWriter)
{
    mWriter.offers.exportOption = true;
    mWriter.info[kInfoFrameSizes] = Answer(1u, FrameSize{3, 1});
    mWriter.info[kInfoPixelAspects] = Answer(Ratio{10, 11});
    // The sequence's 25 frames a second lie below this range, so the export runs at its low end,
    // 50.
    mWriter.info[kInfoFrameRates] = Answer(50.0f, 60.0f);
    mWriter.info[kInfoFieldType] = Answer(kFieldsInterlaced);
    mWriter.info[kInfoPixelFormats] = Answer(kPixelARGB).Preferring(kPixelARGB);

    // Half a frame at 25 a second is one whole frame at 50, so a single frame is exported.
    ASSERT_EQ(Export(kVideoAlone, {.end = kFrame / 2, .writerOption = 7, .maximumQuality = true}), 0);

    // 14112000 ticks are one frame at 50 a second, half of the 28224000 for 25. The 29 formats are
    // the 26 shared ones followed by vuya, bgra and the end mark.
    EXPECT_THAT(Calls().Only({"SetExportOption", "MakeVideoRenderer", "Queue"}),
                ElementsAre("writer.SetExportOption(7)", "host.MakeVideoRenderer(14112000)",
                            "host.QueueAsyncVideoFrameRender(0, {29 formats, 3x1, 10:11, quality 4, fields 2, "
                            "deinterlace 0 at 4, low depth 1}, 6)"));
    const auto told = VideoStreamFormat::Of(*Writer().videoInput);
    EXPECT_EQ(told.size, (FrameSize{3, 1}));
    EXPECT_EQ(told.pixelAspect, (Ratio{10, 11}));
    EXPECT_EQ(told.frameRate, 50);
    EXPECT_EQ(told.pixelFormat, kPixelARGB);
    EXPECT_EQ(told.duration, Count(1));
    EXPECT_EQ(Written(), "begin video finished");
    // The host draws blue, green, red, alpha and the writer gets the reverse: 255, then the column
    // as red, the row as green and the frame as blue.
    EXPECT_EQ(mWriter.PushedBytes(kVideoStream), (Bytes{255, 0, 0, 0, 255, 1, 0, 0, 255, 2, 0, 0}));
}

TEST_F(ExportVideo, RoundsItsRangeToTheNearestFramesAndCountsTimeFromItsStart)
{
    // The start, half a frame, rounds up to frame 1. The end is one tick short of 3.5 frames and
    // rounds down to 3, which is not included, so frames 1 and 2 remain.
    ASSERT_EQ(Export(kVideoAndAudio, {.start = kFrame / 2, .end = 3 * kFrame + kFrame / 2 - 1}), 0);

    EXPECT_THAT(Pictures(), ElementsAre(1, 2));
    EXPECT_THAT(Each(kVideoStream, &Push::time), ElementsAre(Count(0), Count(1)));
    // The audio starts at the unrounded position: half a frame is 2 samples. Its length follows
    // the two frames, 8 samples.
    EXPECT_EQ(Samples(mWriter.PushedBytes(kAudioStream)), Stereo(2, 8));
}

TEST_F(ExportVideo, ReachesFramesWhoseNumbersPass32Bits)
{
    // The first frame is the last number that fits in 32 bits, and the second needs a 33rd. Their
    // low bytes, 255 and 0, are what the pictures show.
    constexpr i64 kFirst = (i64{1} << 32) - 1;
    ASSERT_EQ(Export(kVideoAlone, {.start = kFirst * kFrame, .end = (kFirst + 2) * kFrame}), 0);

    EXPECT_THAT(Calls().Only({"DrawFrame"}),
                UnorderedElementsAre("sequence.DrawFrame(4294967295)", "sequence.DrawFrame(4294967296)"));
    EXPECT_THAT(Pictures(), ElementsAre(255, 0));
}

// Two render threads of the host's own let a frame overtake another on one processor too.
TEST_F(ExportVideo, KeepsTheOrderOfFramesThatOvertakeEachOther)
{
    mRenderThreads = 2;
    // The fixture has already opened an instance, so it is opened again with the new number of
    // threads.
    Open();
    std::latch overtaken(1);
    // Frame 0 holds one render thread until two pixel buffers have been disposed of, which the
    // frames drawn by the other thread must bring about. With a single thread this would wait
    // forever.
    Calls().On("DrawFrame(0)", [&] { overtaken.wait(); });
    // Bound to the second disposal alone, because a latch must not be counted down below zero.
    Calls().On(Nth(2, "DisposePixelBuffer"), [&] { overtaken.count_down(); });

    ASSERT_EQ(Export(kVideoAlone, {.end = 200 * kFrame}), 0);

    EXPECT_EQ(Pictures(), Frames(200));
}

TEST_F(ExportVideo, TakesFramesThatAreCompletedInsideTheirRequest)
{
    mStdParms = HostWithoutRenderThreads();
    Open();

    ASSERT_EQ(Export(kVideoAlone, {.end = 200 * kFrame}), 0);
    EXPECT_EQ(Pictures(), Frames(200));

    // The frame fails inside its own request, while the exporter is still rendering ahead. Nothing
    // has been pushed by then, so not even frame 0 reaches the writer.
    Calls().Fail("DrawFrame(1)");
    EXPECT_EQ(Export(kVideoAlone), 6);
    EXPECT_EQ(Written(), "begin aborted");
}

TEST_F(ExportVideo, RendersAheadOnlyAsFarAsItHasBuffers)
{
    const size_t poolSize = ZELWrapper::FramePoolSize({2, 2});
    size_t requested = 0;
    // Counts the requests made by the time of the first push, which shows how far ahead the
    // exporter went.
    Calls().On(Nth(1, "PushData"), [&] { requested = Calls().Count("Queue"); });

    // Five frames more than the pool holds, so that the limit can be seen.
    ASSERT_EQ(Export(kVideoAlone, {.end = HostTicks(poolSize + 5) * kFrame}), 0);

    EXPECT_EQ(requested, poolSize);
    // A frame of 16 bytes and its 20 spare ones fit in one block of 2048. The count equals the
    // pool size although more frames are exported, so buffers are used again.
    EXPECT_EQ(Calls().Count("CreatePixelBuffer(2, 2048, 2048)"), poolSize);
}

TEST_F(ExportVideo, RendersARepeatedPictureOnceInEachPass)
{
    // A count of 0 stands for 1, and the last picture outlasts the export.
    mSequence.repeatCount = [](i64 frame) { return std::array{0u, 3u, 1u, 1u, 1u, 0xFFFFFFFFu}.at(frame); };
    mWriter.passes.resize(2);

    ASSERT_EQ(Export(kVideoAlone, {.end = 7 * kFrame}), 0);

    // Frame 1 lasts for three, so 2 and 3 are not drawn. Frame 5 claims to last nearly forever but
    // is cut off at the end, frame 6. That leaves 0, 1, 4 and 5 to draw in each of the two passes.
    EXPECT_THAT(Pictures(), ElementsAre(0, 1, 1, 1, 4, 5, 5, 0, 1, 1, 1, 4, 5, 5));
    EXPECT_EQ(Calls().Count("DrawFrame"), 2 * 4);
    const auto pushes = mWriter.Pushes(kVideoStream);
    // The repeats are pushed from the same memory and not from copies; only their time moves on.
    EXPECT_EQ(pushes.at(3).pointers, pushes.at(1).pointers);
    EXPECT_EQ(pushes.at(3).time, Count(3));
}

TEST_F(ExportVideo, ConvertsToSixteenBitsForAFlashWriterThatTakesThem)
{
    mWriter.fileTypes[0].fourCC = kFourCCF4VNative;
    mWriter.info[kInfoPixelFormats] = Answer(kPixelDeepBGRA).Preferring(kPixelDeepBGRA);

    ASSERT_EQ(Export(kVideoAlone), 0);

    // Four pixels of 8 bytes each.
    EXPECT_THAT(Each(kVideoStream, &Push::size), ElementsAre(32, 32, 32));
    EXPECT_EQ(Calls().Count("quality 3, fields 0, deinterlace 0 at 3, low depth 0"), 3);
}

TEST_F(ExportVideo, GivesADiscItsSessionFileAndItsTallFramesInRec709)
{
    Writer().video.codecs[0].offersSessionFile = true;
    mWriter.fileTypes[0].fourCC = kFourCCH264BluRay;
    mWriter.info[kInfoPixelFormats] = Answer(kPixelVUYA).Preferring(kPixelVUYA);
    // Frame 255 has blue at 255, and its first pixel has row and column 0, so it is pure blue. The
    // third byte of a VUYA pixel is its luma.
    const auto lumaOfBlue = [&](u32 height) {
        mSequence.format.height = height;
        EXPECT_EQ(Export(kVideoAlone, {.start = 255 * kFrame, .end = 256 * kFrame}), 0);
        return mWriter.PushedBytes(kVideoStream).at(2);
    };

    // Blue weighs 0.114 in Rec. 601, and 16 + 0.114 × 219 is about 41. In Rec. 709 it weighs
    // 0.0722, which gives about 32. The matrix changes above 576 lines.
    EXPECT_EQ(lumaOfBlue(576), 41);
    EXPECT_EQ(lumaOfBlue(577), 32);
    // Each export clears the recording, so this sees the second one alone. Its list has VUYA in
    // front of the usual 29 entries.
    EXPECT_EQ(Calls().Count("{30 formats"), 1);
    EXPECT_THAT(Calls().Only({"CreateSessionFile", "BeginPass"}),
                ElementsAre(testing::EndsWith("out.tst.xmpses)"), "writer.BeginPass(1)"));
}

TEST_F(ExportVideo, SkipsACuePointWhoseTextsCannotBeAsLongAsTheHostSaysAndGoesOn)
{
    constexpr u64 kBeyondReason = u64{1} << 62;
    // The two suites can be changed one after the other because WithChangedSuite keeps separate
    // static copies for each suite type.
    mStdParms = WithChangedSuite<MarkerSuite>(mStdParms, [](MarkerSuite& suite) {
        // The original function is saved before it is replaced, and is static so that the lambda
        // can reach it without a capture.
        static const auto nameLength = suite.GetMarkerNameLength;
        suite.GetMarkerNameLength = [](i32 id, u32 index, u64* length) {
            const HostResult result = nameLength(id, index, length);
            *length = index == 0 ? kBeyondReason : *length;
            return result;
        };
    });
    // Changes the size of every parameter value, but only the second marker has a parameter.
    mStdParms = WithChangedSuite<CueMarkerDataSuite>(mStdParms, [](CueMarkerDataSuite& suite) {
        static const auto paramSizes = suite.GetCueParamSizes;
        suite.GetCueParamSizes = [](u32 cue, u32 index, u64* nameSize, u64* valueSize) {
            const HostResult result = paramSizes(cue, index, nameSize, valueSize);
            *valueSize = kBeyondReason;
            return result;
        };
    });
    mWriter.fileTypes[0].name = u"FLV";
    mSequence.markers = {{.start = 0, .title = "A", .cue = Host::CuePoint{}},
                         {.start = kFrame, .title = "B", .cue = Host::CuePoint{.parameters = {{u"n", u"v"}}}},
                         {.start = 2 * kFrame, .title = "C", .cue = Host::CuePoint{}}};
    // The instance is opened again so that it uses the changed host.
    Open();

    ASSERT_EQ(Export(), 0);

    Lines texts;
    for (u32 index = 0; index < ValueOr(0, Writer().timeline, &IVTimeline::GetItemCount); ++index) {
        // Room for eight items although one is fetched, and just the first is read as an item. The
        // size is given in bytes.
        VTimelineItem packed[8];
        u32 size = sizeof packed;
        TessTimeCode time;
        Check(Writer().timeline->GetItem(index, packed, &size, &time));
        texts.push_back(StringUtils::VUTF16ToUTF8({packed[0].text, packed[0].textLength}));
    }
    // Two of the three markers arrive. The third, whose lengths are left alone, is whole, and the
    // export itself succeeds.
    EXPECT_THAT(texts, ElementsAre("", "C"));
    EXPECT_EQ(Written(), "begin video audio video audio video audio finished");
}

/// How an export hands the markers to the writer.
const Lines kMarkerTransfer = {
    "writer.GetFileTypeName(0)",
    "writer.GetFileTypeName(0)",
    "host.AcquireSuite(Marker Suite, 3)",
    "host.AcquireSuite(GlintCueMarkerData Suite, 1)",
    "host.AcquireSuite(Stagehand Time Suite, 1)",
    "host.GetTicksPerSecond()",
    "writer.GetTimeline()",
    "host.ReleaseSuite(Marker Suite, 3)",
    "host.ReleaseSuite(GlintCueMarkerData Suite, 1)",
    "host.ReleaseSuite(Stagehand Time Suite, 1)",
};

Lines Joined(std::initializer_list<Lines> parts)
{
    Lines lines;
    for (const Lines& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

/// The calls of an export before the first that `part` is in.
Lines SetUpCalls(const std::string& part)
{
    // Works on a copy of the recording. If no call contains the text, the whole recording is
    // returned, and the comparison then shows the surplus calls.
    Lines calls = Calls().All();
    calls.erase(
        std::ranges::find_if(calls, [&](const std::string& line) { return line.find(part) != line.npos; }),
        calls.end());
    return calls;
}

// Pins the order of the calls up to the first progress text. Questions to the writer come in
// pairs, one call for the length of the answer and one for the answer, so the four calls of
// 0x40000 are two questions: pixel format and depth.
TEST_F(ExportVideo, IsSetUpStepByStep)
{
    STH::SetApplicationType(STH::kSerialApplication); // One buffer, whatever the machine.
    mWriter.offers.exportOption = true;
    mWriter.fileTypes[0].fourCC = kFourCCDVD;
    Writer().video.codecs[0].offersSessionFile = true;

    ASSERT_EQ(Export(kVideoAndAudio, {.writerOption = 7}), 0);

    // The session file's name is the whole output name with a further extension, converted because
    // the recording is in UTF-8.
    const std::string sessionFile = StringUtils::VUTF16ToUTF8(mSandbox.Path("out.tst.xmpses"));
    const Lines setUp = {
        // The suites, then the host's clock
        "host.AcquireSuite(Stagehand Time Suite, 1)",
        "host.AcquireSuite(Kinetra Export File Suite, 1)",
        "host.AcquireSuite(Kinetra Sequence Render Suite, 4)",
        "host.AcquireSuite(Stagehand Tilebuf Creator 2 Suite, 3)",
        "host.AcquireSuite(Stagehand Tilebuf Suite, 1)",
        "host.AcquireSuite(Kinetra Sequence Audio Suite, 1)",
        "host.AcquireSuite(Kinetra Export Info Suite, 1)",
        "host.AcquireSuite(Kinetra Export Progress Suite, 2)",
        "host.GetTicksPerSecond()",
        // The output, and the writer's option
        "host.GetFilePath()",
        "host.GetFilePath()",
        "writer.SetExportOption(7)",
        // Frame size, fields, pixel format and depth
        "host.GetExportSourceInfo(0)",
        "host.GetExportSourceInfo(1)",
        "writer.GetInfo(0x100000)",
        "writer.GetInfo(0x100000)",
        "writer.GetInfo(0x20000)",
        "writer.GetInfo(0x20000)",
        "writer.GetInfo(0x40000)",
        "writer.GetInfo(0x40000)",
        "writer.GetInfo(0x40000)",
        "writer.GetInfo(0x40000)",
        // The writer's kind, then its session file
        "writer.GetSelectedFileType()",
        "writer.GetFourCC(0)",
        "writer.GetSelectedFileType()",
        "writer.GetFourCC(0)",
        "writer.GetParameters()",
        "writer.parameters.GetStream(video)",
        "writer.video.GetCurrentCodec()",
        "host.AcquireSuite(Kinetra Export Info Suite, 1)",
        "host.GetExportSourceInfo(17)",
        "writer.GetSelectedFileType()",
        "writer.GetDefaultExtension(0)",
        "writer.GetDefaultExtension(0)",
        "writer.codec.CreateSessionFile(" + sessionFile + ')',
        // Frame rate, pixel aspect and sample rate
        "host.GetExportSourceInfo(2)",
        "writer.GetSelectedFileType()",
        "writer.GetFourCC(0)",
        "writer.GetInfo(0x80000)",
        "writer.GetInfo(0x80000)",
        "writer.GetInfo(0x100001)",
        "writer.GetInfo(0x100001)",
        "writer.GetInfo(0x8000)",
        "writer.GetInfo(0x8000)",
        // The renderer, before the source is described
        "host.MakeVideoRenderer(28224000)",
        "host.SetAsyncRenderCompletionProc()",
        // The audio
        "host.GetExportSourceInfo(8)",
        "writer.GetInfo(0x2000)",
        "writer.GetInfo(0x2000)",
        "writer.GetInfo(0x4000)",
        "writer.GetInfo(0x4000)",
        "writer.GetInfo(0x8000)",
        "writer.GetInfo(0x8000)",
        "writer.GetInfo(0x400)",
        "writer.GetInfo(0x400)",
        "writer.GetSelectedFileType()",
        "writer.GetFourCC(0)",
        "writer.GetInfo(0x800)",
        "writer.GetInfo(0x800)",
    };
    // The pass counts are read before the buffers are made, and all of this happens before any
    // pass begins. A serial application has a single buffer, so one creation is listed.
    const Lines passesAndBuffers = {
        "writer.GetPassCount(video)",
        "writer.GetPassCount(audio)",
        "host.CreatePixelBuffer(2, 2048, 2048)",
        "host.GetPixels(0)",
    };
    EXPECT_EQ(SetUpCalls("SetProgressText"), Joined({setUp, kMarkerTransfer, passesAndBuffers}));
}

using ExportAudio = ExportRunFixture;

TEST_F(ExportAudio, LeadsEachFrameForWindowsMedia)
{
    // Also scripts the frame rate in ticks, the form that is read for a Windows Media writer.
    UseWindowsMedia();
    ASSERT_EQ(Export(), 0);
    EXPECT_EQ(Written(), "begin audio video audio video audio video finished");
}

TEST_F(ExportAudio, ComesInOneChunkAFrameWithTheRestAfterTheLast)
{
    // Each frame brings at most one chunk, and the remainder follows the last frame. With chunks
    // of 2, three of the six go with the frames and three come after them. With 5 the sizes are 5,
    // 5 and 2. With 1000 the first chunk holds all 12 samples and the later frames have none.
    const std::pair<u32, const char*> cases[] = {
        {2, "begin video audio video audio video audio audio audio audio finished"},
        {5, "begin video audio video audio video audio finished"},
        {1000, "begin video audio video video finished"},
    };
    for (const auto& [chunk, written] : cases) {
        SCOPED_TRACE(chunk);
        mWriter.info[kInfoAudioChunkSize] = Answer(chunk);
        ASSERT_EQ(Export(), 0);
        EXPECT_EQ(Written(), written);
        EXPECT_EQ(Samples(mWriter.PushedBytes(kAudioStream)), Stereo(0, 12));
    }
}

// 1601.6 samples a frame: each frame carries 1602, and the 4804.8 of three frames come to 4805.
TEST_F(ExportAudio, IsSpreadOverTheFramesInChunksRoundedToTheNearestSample)
{
    // Multiplied before dividing, so that the integer division loses nothing: the result is
    // exactly 23543520 ticks.
    constexpr HostTicks kNTSCFrame = kHostTicksPerSecond * 1001 / 30000;
    mSequence.format.ticksPerFrame = kNTSCFrame;
    mSequence.format.duration = 3 * kNTSCFrame;
    mWriter.info[kInfoSampleRates] = Answer(1u, 48000u);

    ASSERT_EQ(Export(), 0);

    EXPECT_EQ(Written(), "begin video audio video audio video audio finished");
    // Two full chunks leave 4805 - 3204 = 1601 samples for the last. Each sample is 4 bytes, two
    // channels of 16 bits.
    EXPECT_THAT(Each(kAudioStream, &Push::size), ElementsAre(1602 * 4, 1602 * 4, 1601 * 4));
}

TEST_F(ExportAudio, SkipsAChunkForWhichTheHostHasNone)
{
    // This result means that the host has no audio at that place, not that it failed. The export
    // goes on, and the third chunk keeps its own time instead of moving up into the gap.
    Calls().Fail(Nth(2, "GetAudio"), SequenceAudioSuite::kNoMoreAudio);
    ASSERT_EQ(Export(), 0);
    EXPECT_THAT(Each(kAudioStream, &Push::time), ElementsAre(HundredNanos(0), HundredNanos(800'000)));
}

TEST_F(ExportAudio, HasAPlaneForEachChannelWhenTheWriterWantsPlanes)
{
    mWriter.info[kInfoAudioInterleave] = Answer(kPlanar);
    // Any layout is accepted, so that the sixteen channels are not reduced to fewer.
    mWriter.info[kInfoChannelMasks] = Answer(kAnyValue);
    for (const auto& [type, channels] :
         {std::pair{kHostMono, 1}, {kHostStereo, 2}, {kHostSixteenChannels, 16}}) {
        SCOPED_TRACE(channels);
        mSequence.format.channelType = type;
        ASSERT_EQ(Export(kVideoAndAudio, {.end = kFrame}), 0);

        std::vector<int> planes;
        // The planes lie one behind the other, each with the four samples of one channel: channel
        // 1 holds 1, 101, 201 and 301.
        for (int channel = 0; channel < channels; ++channel)
            planes.insert(planes.end(), {channel, 100 + channel, 200 + channel, 300 + channel});
        const Push push = mWriter.Pushes(kAudioStream).at(0);
        EXPECT_EQ(Samples(push.bytes), planes);
        // The size covers a single plane, four samples of 2 bytes, whatever the number of
        // channels. The row bytes cover one sample of all channels.
        EXPECT_EQ(push.size, 8);
        EXPECT_EQ(push.rowBytes, 2 * channels);
    }
}

TEST_F(ExportAudio, IsDescribedAsItIsPushed)
{
    mSequence.format.channelType = kHost51;
    mWriter.info[kInfoSampleSizes] = Answer(kSampleFloat32);

    ASSERT_EQ(Export(), 0);

    EXPECT_THAT(Calls().Only({"MakeAudioRenderer"}), ElementsAre("host.MakeAudioRenderer(0, 3, 6, 100)"));
    const auto told = AudioStreamFormat::Of(*Writer().audioInput);
    EXPECT_EQ(told.sampleSize, kSampleFloat32);
    EXPECT_EQ(told.bitsPerSample, 32);
    EXPECT_EQ(told.channelCount, 6);
    EXPECT_EQ(told.channelMask, 0x3F);
    EXPECT_EQ(told.sampleRate, 100);
    EXPECT_EQ(told.chunkSize, 4);
    EXPECT_EQ(told.interleave, kInterleaved);
    // With video in the export, the duration is in frames. Audio alone states it in samples.
    EXPECT_EQ(told.duration, Count(3));
    const Push first = mWriter.Pushes(kAudioStream).at(0);
    // 4 samples of 6 channels at 4 bytes, 96 in all. Interleaved audio leaves the row bytes at 0.
    EXPECT_EQ(first.size, 4 * 6 * 4);
    EXPECT_EQ(first.rowBytes, 0);
    // The second float is channel 1 of position 0, which the fixture numbers 1.
    EXPECT_EQ(ReadAs<f32>(first.bytes, sizeof(f32)), 1.0f / 32768);
}

TEST_F(ExportAudio, AloneNeedsNoFramesAndReportsProgressAfterEachChunk)
{
    // The writer offers the option, so the absence of the call below says something about exports
    // of audio alone.
    mWriter.offers.exportOption = true;
    mWriter.info[kInfoAudioChunkSize] = Answer(6u);
    mWriter.passCounts[kAudioStream] = 2;

    ASSERT_EQ(Export(kAudioAlone, {.start = kFrame}), 0);

    EXPECT_EQ(Written(), "begin audio audio finished begin audio audio finished");
    // The range holds 8 samples, and two passes make 16. Chunks of 6 and 2 bring the total to 6,
    // 8, 14 and 16 sixteenths.
    EXPECT_THAT(Calls().Only({"Fraction"}),
                ElementsAre("host.UpdateProgressFraction(0.375)", "host.UpdateProgressFraction(0.5)",
                            "host.UpdateProgressFraction(0.875)", "host.UpdateProgressFraction(1)"));
    EXPECT_THAT(Calls().Only({"Render Suite", "Tilebuf", "SetExportOption", "SetProgressText"}), IsEmpty());
    EXPECT_EQ(AudioStreamFormat::Of(*Writer().audioInput).duration, Count(8));
    // Each pass has two pushes, so the second pass starts at index 2. It begins again at sample 4,
    // the first of the range.
    for (const size_t first : {0, 2}) {
        EXPECT_EQ(Samples(mWriter.pushes.at(first).bytes), Stereo(4, 6));
        EXPECT_EQ(Samples(mWriter.pushes.at(first + 1).bytes), Stereo(10, 2));
    }
}

TEST_F(ExportAudio, AloneIsSetUpStepByStep)
{
    ASSERT_EQ(Export(kAudioAlone), 0);

    // No video suite is acquired, and the sample rate is the first question. 0x4000 is asked
    // before 0x2000 here, the reverse of the order in an export with video.
    const Lines setUp = {
        "host.AcquireSuite(Stagehand Time Suite, 1)",
        "host.AcquireSuite(Kinetra Export File Suite, 1)",
        "host.AcquireSuite(Kinetra Sequence Audio Suite, 1)",
        "host.AcquireSuite(Kinetra Export Info Suite, 1)",
        "host.AcquireSuite(Kinetra Export Progress Suite, 2)",
        "host.GetTicksPerSecond()",
        "host.GetFilePath()",
        "host.GetFilePath()",
        "writer.GetInfo(0x8000)",
        "writer.GetInfo(0x8000)",
        "host.GetExportSourceInfo(8)",
        "writer.GetInfo(0x4000)",
        "writer.GetInfo(0x4000)",
        "writer.GetInfo(0x2000)",
        "writer.GetInfo(0x2000)",
        "writer.GetInfo(0x8000)",
        "writer.GetInfo(0x8000)",
        "writer.GetInfo(0x400)",
        "writer.GetInfo(0x400)",
        "writer.GetInfo(0x800)",
        "writer.GetInfo(0x800)",
    };
    EXPECT_EQ(SetUpCalls("MakeAudioRenderer"),
              Joined({setUp, kMarkerTransfer, {"writer.GetPassCount(audio)"}}));
}

TEST_F(ExportAudio, AloneComesInChunksOf1024At44100UnlessTheWriterSaysOtherwise)
{
    // Drops the fixture's answer of 100 samples a second, so that the defaults apply.
    mWriter.info = WriterScript::AcceptEverything();
    ASSERT_EQ(Export(kAudioAlone, {.end = kFrame}), 0);
    // One frame is 44100 / 25 = 1764 samples: a chunk of 1024 and the remaining 740.
    EXPECT_THAT(Calls().Only({"GetAudio"}), ElementsAre("host.GetAudio(1024, 1)", "host.GetAudio(740, 1)"));
}

TEST_F(ExportAudio, KeepsItsTimeBeyondSample2To32)
{
    constexpr i64 kRate = 1024;
    constexpr i64 kFar = i64{1} << 32;
    mSequence.format.channelType = kHostMono;
    // A frame of 2048 seconds holds 2^21 samples at this rate, exactly one chunk. The export
    // reaches sample 2^32 after 2048 such frames instead of millions.
    mSequence.format.ticksPerFrame = kHostTicksPerSecond * 2048;
    // Reports no audio before the far position, so those chunks are skipped and the first push is
    // the one whose time matters.
    mSequence.fill = [](const Host::AudioBlock& block) {
        return block.firstSample < kFar ? SequenceAudioSuite::kNoMoreAudio : FillNumberedSamples(block);
    };
    // One picture covers the whole export, which saves drawing the other frames.
    mSequence.repeatCount = [](i64) { return 0xFFFFFFFF; };
    mWriter.info[kInfoFrameRates] = Answer(0.0f, 1.0f);
    mWriter.info[kInfoSampleRates] = Answer(1u, u32{kRate});
    mWriter.info[kInfoAudioChunkSize] = Answer(1u << 21);
    // The far position is 2^22 seconds in, and one more frame gives it a chunk to push.
    const HostTicks end = kFar / kRate * kHostTicksPerSecond + mSequence.format.ticksPerFrame;

    for (const Host::Streams streams : {kVideoAndAudio, kAudioAlone}) {
        ASSERT_EQ(Export(streams, {.end = end}), 0);
        EXPECT_EQ(mWriter.Pushes(kAudioStream).at(0).time, HundredNanos(kFar / kRate * 10'000'000));
    }
}

using ExportPasses = ExportRunFixture;

TEST_F(ExportPasses, AreAsManyAsEitherStreamNeedsAndShareTheProgress)
{
    mWriter.passes.resize(2);
    // The video asks for two passes and the audio for one. The larger number applies, and the
    // audio is sent again in the second pass.
    mWriter.passCounts[kAudioStream] = 1;

    ASSERT_EQ(Export(kVideoAndAudio, {.end = 2 * kFrame}), 0);

    // Progress is reported after each push, and therefore twice a frame, as the share of frames
    // finished before this one. Two passes of two frames make steps of a quarter.
    EXPECT_THAT(Calls().Only({"SetProgressText", "Fraction", "BeginPass", "EndPass"}),
                testing::ElementsAreArray({
                    "host.SetProgressText(Pass 1 of 2)",
                    "writer.BeginPass(1)",
                    "host.UpdateProgressFraction(0)",
                    "host.UpdateProgressFraction(0)",
                    "host.UpdateProgressFraction(0.25)",
                    "host.UpdateProgressFraction(0.25)",
                    "writer.EndPass(1, finished)",
                    "host.SetProgressText(Pass 2 of 2)",
                    "writer.BeginPass(2)",
                    "host.UpdateProgressFraction(0.5)",
                    "host.UpdateProgressFraction(0.5)",
                    "host.UpdateProgressFraction(0.75)",
                    "host.UpdateProgressFraction(0.75)",
                    "writer.EndPass(2, finished)",
                }));
    EXPECT_THAT(Pictures(), ElementsAre(0, 1, 0, 1));
    EXPECT_THAT(Each(kAudioStream, &Push::time),
                ElementsAre(HundredNanos(0), HundredNanos(400'000), HundredNanos(0), HundredNanos(400'000)));
    EXPECT_EQ(Samples(mWriter.Pushes(kAudioStream).at(2).bytes), Stereo(0, 4));
}

TEST_F(ExportPasses, GetOnlyTheStreamsThatTheyTake)
{
    // The last pass takes neither stream, but it is still begun and finished. Frames are drawn for
    // the middle pass alone, hence three drawings, and one audio renderer is enough.
    mWriter.passes = {{.takesVideo = false}, {.takesAudio = false}, {false, false}};

    ASSERT_EQ(Export(), 0);

    EXPECT_EQ(Written(), "begin audio audio audio finished begin video video video finished begin finished");
    EXPECT_EQ(Calls().Count("DrawFrame"), 3);
    EXPECT_EQ(Calls().Count("MakeAudioRenderer"), 1);
}

TEST_F(ExportPasses, AreNeverFewerThanOne)
{
    // The writer asks for no passes at all, and one is made all the same.
    mWriter.passCounts = {{kVideoStream, 0}, {kAudioStream, 0}};
    for (const Host::Streams streams : {kVideoAndAudio, kAudioAlone}) {
        ASSERT_EQ(Export(streams), 0);
        EXPECT_THAT(Calls().Only({"EndPass"}), ElementsAre("writer.EndPass(1, finished)"));
    }
}

TEST_F(ExportPasses, WaitWhileTheUserHasPaused)
{
    for (const Host::Streams streams : {kVideoAndAudio, kAudioAlone}) {
        StartOver();
        // The host answers a progress report with "paused" instead of a failure, so the exporter
        // has to wait and then carry on.
        Calls().Fail(Nth(1, "Fraction"), static_cast<VRESULT>(kHostPaused));
        size_t pushedWhenPaused = 0;
        // Adds up over all waits, so the total of 1 shows both that the wait followed the first
        // push and that it happened once.
        Calls().On("WaitWhilePaused", [&] { pushedWhenPaused += mWriter.pushes.size(); });

        ASSERT_EQ(Export(streams), 0);

        EXPECT_EQ(pushedWhenPaused, 1);
        EXPECT_EQ(Samples(mWriter.PushedBytes(kAudioStream)), Stereo(0, 12));
    }
}

TEST_F(ExportPasses, EndAsAbortedWhenTheHostStopsThemAndNoneFollows)
{
    const struct {
        Host::Streams streams;
        // Counts progress reports over the whole export. Video alone also has two for each frame,
        // so the sixth belongs to the third frame and the seventh to the first frame of the second
        // pass.
        size_t report;
        // Comes back unchanged as the export's result, as the 77 shows.
        HostResult answer;
        const char* written;
        Lines traces;
    } cases[] = {
        {kVideoAndAudio, 1, 1, "begin video aborted"},
        {kVideoAndAudio, 2, 77, "begin video audio aborted"},
        {kVideoAlone, 6, 1, "begin video video video aborted"},
        {kVideoAlone, 7, 1, "begin video video video finished begin video aborted"},
        {kAudioAlone, 1, 1, "begin audio aborted", {"Some error occured during encode. Error code: 1"}},
    };
    // Stays outside the loop because StartOver does not touch the passes. Two of them are needed
    // to show that none begins after an aborted one.
    mWriter.passes.resize(2);
    for (const auto& [streams, report, answer, written, traces] : cases) {
        SCOPED_TRACE(written);
        StartOver();
        Calls().Fail(Nth(report, "Fraction"), static_cast<VRESULT>(answer));
        EXPECT_EQ(Export(streams), answer);
        EXPECT_EQ(Written(), written);
        EXPECT_EQ(mTraces, traces);
        EXPECT_THAT(mEvents, IsEmpty());
    }
}

class SerialExport : public ExportRunFixture {
protected:
    /// Which of an export's calls to the writer find the plug-in mutex taken.
    std::set<std::string> CallsUnderTheMutex(Host::Streams streams)
    {
        // Tries the lock from another thread, since an attempt by the thread that may already hold
        // it would not tell whether others are kept out. The lock is released again at once.
        const auto isFree = [] { return PluginLock(GetGlobalPluginMutex(), boost::try_to_lock).owns_lock(); };
        std::set<std::string> calls;
        for (const char* call : {"BeginPass", "PushData", "EndPass"}) {
            // Runs while the writer is being called. The name is captured by value because the
            // loop variable changes.
            Calls().On(call, [&, call] {
                if (!std::async(std::launch::async, isFree).get())
                    calls.insert(call);
            });
        }
        EXPECT_EQ(Export(streams), 0);
        // Removes the callbacks, which refer to the local set and must not outlive it.
        StartOver();
        return calls;
    }
};

TEST_F(SerialExport, RendersOneFrameAtATimeInAnyFormat)
{
    STH::SetApplicationType(STH::kSerialApplication);

    ASSERT_EQ(Export(kVideoAlone), 0);

    // Without rendering ahead, a frame is drawn only after the previous one has been pushed, so
    // the order is fixed and can be compared exactly.
    EXPECT_THAT(Calls().Only({"DrawFrame", "PushData"}),
                ElementsAre("sequence.DrawFrame(0)", "writer.PushData(video)", "sequence.DrawFrame(1)",
                            "writer.PushData(video)", "sequence.DrawFrame(2)", "writer.PushData(video)"));
    EXPECT_THAT(Pictures(), ElementsAre(0, 1, 2));
    EXPECT_EQ(Calls().Count("CreatePixelBuffer"), 1);
    EXPECT_EQ(Calls().Count("{1 formats"), 3);
}

TEST_F(SerialExport, BeginsAndEndsItsPassesUnderThePluginMutex)
{
    // Outside a serial application none of the three calls is made under the mutex.
    EXPECT_THAT(CallsUnderTheMutex(kVideoAndAudio), IsEmpty());

    STH::SetApplicationType(STH::kSerialApplication);
    EXPECT_THAT(CallsUnderTheMutex(kVideoAndAudio), ElementsAre("BeginPass", "EndPass"));
    // With audio alone the end of the pass is outside the mutex. Pushes are outside it in both
    // cases.
    EXPECT_THAT(CallsUnderTheMutex(kAudioAlone), ElementsAre("BeginPass"));
}

TEST_F(ExportAudio, IsCountedAtTheRateThatTheWriterTakesOnceItKnowsTheRest)
{
    for (const Host::Streams streams : {kVideoAndAudio, kAudioAlone}) {
        SCOPED_TRACE(streams.video ? "with video" : "alone");
        StartOver();
        mWriter.info[kInfoAudioChunkSize] = Answer(6u);
        // The writer is asked for its rate twice, with a size query each time.
        Calls().On(Nth(3, "writer.GetInfo(0x8000)"),
                   [&] { mWriter.info[kInfoSampleRates] = Answer(1u, 200u); });

        ASSERT_EQ(Export(streams, {.end = 2 * kFrame}), 0);

        // Two frames last 80 milliseconds, which is 16 samples at 200 a second. At the first rate
        // there would be 8.
        EXPECT_EQ(Samples(mWriter.PushedBytes(kAudioStream)), Stereo(0, 16));
        EXPECT_EQ(AudioStreamFormat::Of(*Writer().audioInput).sampleRate, 200);
    }
    // The last round of the loop exported audio alone, so the duration is in samples. The chunks
    // of 6, 6 and 4 give the three fractions below.
    EXPECT_EQ(AudioStreamFormat::Of(*Writer().audioInput).duration, Count(16));
    EXPECT_THAT(Calls().Only({"Fraction"}),
                ElementsAre("host.UpdateProgressFraction(0.375)", "host.UpdateProgressFraction(0.75)",
                            "host.UpdateProgressFraction(1)"));
}

} // namespace
} // namespace Tessaro::Testing
