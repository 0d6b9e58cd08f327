// Exports that fail. The fixture checks of each that it leaves nothing behind.
#include "ExportRunFixture.h"
#include "bridge/ExportSteps.h"
#include "bridge/FrameBuffers.h"
#include "bridge/FramePool.h"
#include "tessaro/support/RefCounted.h"

#include <latch>
#include <numeric>
#include <optional>
#include <thread>

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ZELWrapper::GetLastEncoderErrorVRESULT;

// Runs whole exports against a host and a writer that the tests control, makes chosen calls fail,
// throw or wait, and checks how the export ends. A test arranges the trouble through `Calls()`,
// `mWriter` or `mSequence`, runs `Export`, and then compares its result with the events and traces
// reported and with `Written()`, the order of what reached the writer. Tests with several cases
// mostly call `StartOver` before arranging the next. Later fixtures swap the host's render suite
// for one that records completions or refuses a request, and hold threads at latches to fix the
// order in which they meet.
class FailingExport : public ExportRunFixture {
protected:
    /// The export ends with 20, one event and that code.
    void ExpectReported(Host::Streams streams, VRESULT code, const Host::ExportOptions& options = {})
    {
        // The result 20 covers many failures, so the writer's own code is read separately. It may
        // be `kOK`, as for a range of zero duration, where no call failed but the export still
        // ends with 20.
        EXPECT_EQ(Export(streams, options), 20);
        EXPECT_EQ(GetLastEncoderErrorVRESULT(), code);
        EXPECT_EQ(mEvents.size(), 1);
    }
};

TEST_F(FailingExport, WithoutAnOutputPathAnswers3)
{
    Calls().Fail("GetFilePath");
    EXPECT_EQ(Export(), 3);
    EXPECT_THAT(mTraces, IsEmpty());
    EXPECT_EQ(Export(kAudioAlone), 3);
    EXPECT_THAT(mTraces, ElementsAre("Internal Error in ExportFileSuit."));
    EXPECT_THAT(mEvents, IsEmpty());
}

TEST_F(FailingExport, OfNothingOrOfAnEndBeforeTheStartIsOfZeroDuration)
{
    const Host::Event event{3, u"Torvik Reel Press", u"The source medium is of zero duration."};
    // From a start at frame 1 these ends give a length of a fifth of a frame, of nothing, and of
    // minus one frame. The first is more than zero ticks long and must be refused all the same,
    // for audio alone too.
    for (const HostTicks end : {kFrame + kFrame / 5, kFrame, HostTicks{0}}) {
        SCOPED_TRACE(end);
        ExpectReported(kVideoAndAudio, kOK, {.start = kFrame, .end = end});
        EXPECT_THAT(mEvents, ElementsAre(event));
        EXPECT_THAT(mTraces, ElementsAre("The source medium is of zero duration. Error code: 20"));

        ExpectReported(kAudioAlone, kOK, {.start = kFrame, .end = end});
        EXPECT_THAT(mEvents, ElementsAre(event));
        EXPECT_THAT(mTraces, ElementsAre("The source medium is of zero duration."));
    }
}

// A range is exported as any other while its ends rounded to frames, and its length, lie on the clock.
TEST_F(FailingExport, OfARangeThatRunsOffTheClockIsRefusedAsAnInvalidArgument)
{
    constexpr HostTicks kFirst = std::numeric_limits<HostTicks>::min();
    constexpr HostTicks kLast = std::numeric_limits<HostTicks>::max();
    const Host::Event invalid{kHostEventWarning, u"Torvik Reel Press", u"Invalid Argument!"};
    // The first two rows are equally long and differ in how near the end lies to the last tick.
    // The other three fail by their length: from -1 to 2^63 - 1, and from -2^63 to 0, are both
    // 2^63 ticks, one more than `HostTicks` can hold.
    const struct {
        const char* name;
        Host::Streams streams;
        HostTicks start, end;
        const char* written;
    } cases[] = {
        {"three frames to the last tick", kVideoAndAudio, kLast - 3 * kFrame, kLast, ""},
        {"three frames to half a frame before it", kVideoAndAudio, kLast - kFrame / 2 - 3 * kFrame,
         kLast - kFrame / 2, "begin video audio video audio video audio finished"},
        {"audio from the first tick to 0", kAudioAlone, kFirst, 0, ""},
        {"audio from -1 to the last tick", kAudioAlone, -1, kLast, ""},
        {"video from the first tick to 0", kVideoAndAudio, kFirst, 0, ""},
    };
    // A marker at 0 lies 2^63 ticks after the first tick, further than an offset from the start can say.
    mSequence.markers = {{.start = 0, .title = "M"}};
    for (const auto& [name, streams, start, end, written] : cases) {
        SCOPED_TRACE(name);
        StartOver();
        if (*written == '\0')
            Calls().Fail("Fraction", kHostCancelled); // A run that is let through stops at its first frame.
        const HostResult result = Export(streams, {.start = start, .end = end});
        EXPECT_EQ(Written(), written);
        if (*written != '\0') {
            EXPECT_EQ(result, 0);
            EXPECT_THAT(mEvents, IsEmpty());
            continue;
        }
        EXPECT_EQ(result, 20);
        EXPECT_EQ(GetLastEncoderErrorVRESULT(), kErrInvalidArgument);
        EXPECT_THAT(mEvents, ElementsAre(invalid));
        EXPECT_THAT(mTraces, ElementsAre("The range runs off the host's clock."));
    }
}

TEST_F(FailingExport, InAFormatThatCannotBeHadBeginsNoPass)
{
    // Each row spoils one answer of the writer. At four bytes a pixel, 32768 by 32768 comes to
    // 2^32 bytes, which 32 bits would hold as 0, and a row of 0x40000001 pixels to 2^32 + 4, which
    // they would hold as 4.
    const struct {
        const char* name;
        Host::Streams streams;
        u32 question;
        Answer answer;
        VRESULT code;
    } cases[] = {
        {"no width", kVideoAlone, kInfoFrameSizes, Answer(1u, 0u, 2u), 0xC0130001},
        {"no height", kVideoAlone, kInfoFrameSizes, Answer(1u, 2u, 0u), 0xC0130001},
        {"a frame of 4 GiB", kVideoAlone, kInfoFrameSizes, Answer(1u, 32768u, 32768u), 0xC0130001},
        {"a row of 4 GiB", kVideoAlone, kInfoFrameSizes, Answer(1u, 0x40000001u, 1u), 0xC0130001},
        {"no frame rate", kVideoAlone, kInfoFrameRates, Answer(0.0f, 0.0f), 0xC0130005},
        {"no sample rate", kVideoAndAudio, kInfoSampleRates, Answer(1u, 0u), 0xC0130009},
        {"no sample rate, alone", kAudioAlone, kInfoSampleRates, Answer(1u, 0u), 0xC0130009},
        {"samples finer than ticks", kAudioAlone, kInfoSampleRates, Answer(1u, 800'000'000u), 0xC0130009},
        {"an upmix", kVideoAndAudio, kInfoChannelMasks, Answer(1u, kChannels51), 0xC0130006},
    };
    for (const auto& [name, streams, question, answer, code] : cases) {
        SCOPED_TRACE(name);
        StartOver();
        mWriter.info[question] = answer;
        ExpectReported(streams, code);
        EXPECT_EQ(Written(), "");
    }
}

TEST_F(FailingExport, OfAudioAloneExplainsThatItCannotUpmix)
{
    mWriter.info[kInfoChannelMasks] = Answer(1u, kChannels51);

    ExpectReported(kAudioAlone, 0xC0130006);

    EXPECT_TRUE(mEvents.at(0).message.ends_with(u"e.g. mono to stereo is not allowed."));
    EXPECT_THAT(mTraces, ElementsAre("Getting audio channel type failed."));
}

TEST_F(FailingExport, ToAWriterThatCannotBePushedToBeginsNoPass)
{
    mWriter.offers.push = false;
    for (const Host::Streams streams : {kVideoAndAudio, kAudioAlone}) {
        ExpectReported(streams, 0xC0050001);
        EXPECT_EQ(Written(), "");
    }
}

TEST_F(FailingExport, WithoutItsBuffersBeginsNoPass)
{
    for (const char* call : {"CreatePixelBuffer", "GetPixels"}) {
        StartOver();
        Calls().Fail(Nth(3, call));
        ExpectReported(kVideoAndAudio, kErrMemoryNotAvailable);
        EXPECT_EQ(Written(), "");
    }
}

TEST_F(FailingExport, ReportsTheStepThatFailedAndStartsNoFurtherPass)
{
    constexpr VRESULT kDiskFull = 0x40050008; // A warning stops an export too.
    // Where a pass fails decides how it closes: one that could not begin gets no end, one that
    // fails at a push is ended as aborted, and one whose end fails is not ended a second time.
    // When `GetAudio` fails, the host's answer is not passed on as the code; 0xC0080003 is
    // reported instead.
    const struct {
        Host::Streams streams;
        Match call;
        const char* written;
        const char* trace;
        VRESULT code = kDiskFull;
    } cases[] = {
        {kVideoAndAudio, "BeginPass", "begin", "Pipeline BeginWriting failed. Error code: 20"},
        {kVideoAndAudio, Nth(2, "PushData(video)"), "begin video audio video aborted",
         "Write sample failed. Error code: 20"},
        {kVideoAndAudio, "PushData(audio)", "begin video audio aborted",
         "Writing audio sample failed. Error code: 20"},
        {kVideoAndAudio, "GetAudio", "begin video aborted", "Writing audio sample failed. Error code: 20",
         0xC0080003},
        {kVideoAlone, "EndPass", "begin video video video finished", "Internal Error. Error code: 20"},
        {kAudioAlone, "BeginPass", "begin", "Pipeline BeginWriting failed."},
        {kAudioAlone, "PushData", "begin audio aborted", "Writing audio sample failed. Error code: 20"},
        {kAudioAlone, Nth(1, "EndPass"), "begin audio finished", "Pipeline EndWriting failed. Error code: 20"},
    };
    // With a second pass to come, a run that went on after the failure would show another "begin".
    mWriter.passes.resize(2);
    for (const auto& [streams, call, written, trace, code] : cases) {
        SCOPED_TRACE(call.part + ": " + trace);
        StartOver();
        Calls().Fail(call, kDiskFull);
        ExpectReported(streams, code);
        EXPECT_EQ(Written(), written);
        EXPECT_THAT(mTraces, testing::Contains(trace));
    }

    StartOver();
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(GetLastEncoderErrorVRESULT(), kOK);
}

// A pass that fails lets go of its audio before it is ended; one that is ended lets go of it afterwards.
TEST_F(FailingExport, LetsGoOfTheAudioBeforeItEndsAFailedPass)
{
    using testing::StartsWith;
    const auto released = StartsWith("host.ReleaseAudioRenderer");
    const struct {
        Host::Streams streams;
        const char* call;
    } cases[] = {
        {kVideoAndAudio, "PushData(video)"},
        {kVideoAndAudio, "PushData(audio)"},
        {kAudioAlone, "PushData"},
    };
    for (const auto& [streams, call] : cases) {
        SCOPED_TRACE(call);
        StartOver();
        Calls().Fail(call, kErrFileWrite);
        ExpectReported(streams, kErrFileWrite);
        EXPECT_THAT(Calls().Only({"ReleaseAudioRenderer", "EndPass"}),
                    ElementsAre(released, "writer.EndPass(1, aborted)"));

        StartOver();
        EXPECT_EQ(Export(streams), 0);
        EXPECT_THAT(Calls().Only({"ReleaseAudioRenderer", "EndPass"}),
                    ElementsAre("writer.EndPass(1, finished)", released));
    }
}

TEST_F(FailingExport, ToWindowsMediaPushesNoFrameAfterItsAudioFailed)
{
    // Here the audio goes out ahead of the video, so its failure leaves a pass without a frame.
    // With the usual order one frame would be out already, as in "begin video audio aborted".
    UseWindowsMedia();
    Calls().Fail("PushData(audio)", kErrFileWrite);

    ExpectReported(kVideoAndAudio, kErrFileWrite);

    EXPECT_EQ(Written(), "begin audio aborted");
    EXPECT_THAT(mTraces, ElementsAre(testing::StartsWith("Writing audio failed. Error code: "),
                                     "Writing audio samples failed. Error code: 20"));
}

TEST_F(FailingExport, IsWhatAWriterGetsThatFailsToSayWhetherAPassTakesAStream)
{
    // No answer about audio counts as a no: the export succeeds and just leaves the audio out. No
    // answer about video ends the export before a pass begins.
    mWriter.info[kInfoPassTakesAudio] = Answer::Failure(kWarnWriterAttributeNotSupported);
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Written(), "begin video video video finished");

    mWriter.info[kInfoPassTakesVideo] = Answer::Failure(kErrWriterNotConfigured);
    ExpectReported(kVideoAndAudio, kErrWriterNotConfigured);
    EXPECT_EQ(Written(), "");
}

TEST_F(FailingExport, ThatHearsOfNoRenderLosesOnlyAPassWithVideo)
{
    // Without a completion procedure no frame can be waited for, so no render is queued. The pass
    // of audio alone needs none and finishes; the one with video is begun and then aborted, and
    // the result is 6 without an event.
    const struct {
        std::vector<Pass> passes;
        HostResult result;
        const char* written;
    } cases[] = {
        {{{.takesVideo = false}}, 0, "begin audio audio audio finished"},
        {{{.takesVideo = false}, {.takesAudio = false}}, 6, "begin audio audio audio finished begin aborted"},
    };
    for (const auto& [passes, result, written] : cases) {
        SCOPED_TRACE(written);
        StartOver();
        mWriter.passes = passes;
        Calls().Fail("SetAsyncRenderCompletionProc");
        EXPECT_EQ(Export(), result);
        EXPECT_EQ(Written(), written);
        EXPECT_EQ(Calls().Count("QueueAsyncVideoFrameRender"), 0);
        EXPECT_THAT(mEvents, IsEmpty());
    }
}

/// With one buffer nothing is rendered ahead, so what is written before a frame is lost is always the same.
class LostFrame : public ExportRunFixture {
protected:
    LostFrame() { STH::SetApplicationType(STH::kSerialApplication); }

    void ExpectEndAfterFirstFrame(HostResult result)
    {
        // Frame 0 and its audio are out and frame 1 is the one lost. The trace names 19 in either
        // case, while the result tells a frame that was lost, 6, from one that the host withholds,
        // 19.
        EXPECT_EQ(Export(), result);
        EXPECT_EQ(Written(), "begin video audio aborted");
        EXPECT_THAT(mTraces, testing::Contains("Could not get the requested frame. Error code: 19"));
        EXPECT_THAT(mEvents, IsEmpty());
    }
};

TEST_F(LostFrame, EndsTheExportWith6AndIsNotPushed)
{
    // Frame 0 makes the first call of each kind and frame 1 the second. A refused request is final
    // here, since it is made when the frame is due; one made ahead gets a second try. An empty
    // `trace` accepts whatever trace comes first.
    const struct {
        Match call;
        VRESULT answer;
        const char* trace = "";
    } cases[] = {
        {"DrawFrame(1)", 5},
        {Nth(2, "Queue"), 5, "QueueAsyncVideoFrameRender failed. Error code: 5"},
        {Nth(2, "GetRowBytes"), 5},
        {Nth(2, "GetPixelFormat"), kOK, "PM_Convert failed. Error code: "}, // It names no format.
    };
    for (const auto& [call, answer, trace] : cases) {
        SCOPED_TRACE(call.part);
        StartOver();
        Calls().Fail(call, answer);
        ExpectEndAfterFirstFrame(6);
        EXPECT_THAT(mTraces.at(0), testing::StartsWith(trace));
    }
}

TEST_F(LostFrame, IsOneWhoseRepeatCountChangesOnTheWay)
{
    // The count is asked for on the exporting thread when the render is requested, and on a render
    // thread when it completes. Frame 1 answers 1 and then 2, or 2 and then 1, and a frame whose
    // count changed in between is treated as lost.
    const std::thread::id exporter = std::this_thread::get_id();
    for (const u32 requested : {1, 2}) {
        const u32 completed = 3 - requested;
        mSequence.repeatCount = [=](i64 frame) {
            return frame != 1 ? 1 : std::this_thread::get_id() == exporter ? requested : completed;
        };
        ExpectEndAfterFirstFrame(6);
    }
}

TEST_F(LostFrame, EndsTheExportWith19WhenTheHostWithholdsIt)
{
    mSequence.repeatCount = [](i64 frame) { return frame == 0 ? std::optional(1u) : std::nullopt; };
    ExpectEndAfterFirstFrame(19);
}

TEST_F(LostFrame, IsNotWaitedForWithoutABuffer)
{
    ZELWrapper::FramePool empty({});
    // A pool without buffers can book nothing. `WaitFor` has to answer null at once, as no
    // completion will come to wake it, and the pool counts as failed.
    EXPECT_FALSE(empty.Book({0, 1}));
    EXPECT_EQ(empty.WaitFor(0), nullptr);
    EXPECT_TRUE(empty.HasFailed());
}

/// What the library last asked the host to call when a render is done.
RenderCompletionProc sLibraryCompletion = nullptr;
// Both hold what was registered last. The recording procedure below takes the library's place with
// the host and calls it through them, and `RefusedRender` uses them to complete a render by
// itself.
void* sLibraryContext = nullptr;

/// Has each completion that the host calls followed by a line, "host.Completed(1)", once it has returned.
void RecordCompletions(SequenceRenderSuite& suite)
{
    // Static, because the replacement has to be a plain function pointer and cannot capture. It is
    // set on the first call and keeps that suite's own function from then on.
    static const auto setProc = suite.SetAsyncRenderCompletionProc;
    suite.SetAsyncRenderCompletionProc = [](u32 renderer, RenderCompletionProc proc, void* context) {
        sLibraryCompletion = proc;
        sLibraryContext = context;
        return setProc(
            renderer,
            [](u32 id, void* procContext, HostTicks time, PixelBufferHandle frame,
               const RenderCompletion* completion) {
                // The library comes first: a hook on "Completed(1)" then runs when the library
                // already knows how frame 1 ended. The number is the time in frames, so 2 *
                // `kFrame` is recorded as 2.
                sLibraryCompletion(id, procContext, time, frame, completion);
                Calls().Record("host.Completed(" + std::to_string(time / kFrame) + ')');
            },
            context);
    };
}

class LateFailure : public ExportRunFixture {
protected:
    LateFailure()
    {
        mStdParms = WithChangedSuite<SequenceRenderSuite>(mStdParms, RecordCompletions);
        Open();
    }
};

TEST_F(LateFailure, OfARenderAheadStopsAllThatFollowsTheReportOfAPushedFrame)
{
    // `during` is the call on the exporting thread in which the failure of frame 1 arrives. If
    // that is the first push of a frame, the audio that would follow is not written; if it is the
    // second progress report, the audio of frame 0 is already out. With Windows Media the audio
    // comes first, so both rows read the same.
    const struct {
        bool windowsMedia;
        Match during;
        const char* written;
        size_t reports;
    } cases[] = {
        {false, Nth(1, "PushData(video)"), "begin video aborted", 1},
        {false, Nth(2, "Fraction"), "begin video audio aborted", 2},
        {true, Nth(1, "PushData(video)"), "begin audio video aborted", 1},
        {true, Nth(2, "Fraction"), "begin audio video aborted", 2},
    };
    const HostTicks poolSize = ZELWrapper::FramePoolSize({2, 2});
    for (const auto& [windowsMedia, during, written, reports] : cases) {
        SCOPED_TRACE(written);
        StartOver();
        if (windowsMedia)
            UseWindowsMedia();
        // Frame 1 fails while frame 0 is being written.
        std::latch writing(1);
        std::latch failed(1);
        Calls().Fail("DrawFrame(1)");
        // Two latches put the failure inside `during`: the render of frame 1 waits until the
        // exporting thread gets there, and that thread goes on once the completion has returned.
        // Waiting for the drawing alone would let it run on before the library had heard of the
        // failure.
        Calls().On("DrawFrame(1)", [&] { writing.wait(); });
        Calls().On("Completed(1)", [&] { failed.count_down(); });
        Calls().On(during, [&] {
            writing.count_down();
            failed.wait();
        });

        EXPECT_EQ(Export(kVideoAndAudio, {.end = (poolSize + 3) * kFrame}), 6);

        EXPECT_EQ(Written(), written);
        EXPECT_EQ(Calls().Count("Fraction"), reports);
        EXPECT_EQ(Calls().Count("GetFrameRepeatCount"), poolSize);
        EXPECT_THAT(mTraces, testing::Contains("Could not get the requested frame. Error code: 19"));
    }
}

using RendersAhead = ExportRunFixture;

TEST_F(RendersAhead, AreRequestedAgainWhenTheHostRefusesThem)
{
    // The second request is for frame 1, made ahead of its turn. Its refusal is not yet a failure:
    // the frame is requested again, and the pictures come out whole and in order.
    Calls().Fail(Nth(2, "Queue"));
    EXPECT_EQ(Export(), 0);
    EXPECT_THAT(Pictures(), ElementsAre(0, 1, 2));
}

TEST_F(RendersAhead, AreWaitedForHoweverTheExportEnds)
{
    const std::pair<std::function<void()>, HostResult> endings[] = {
        {[] { Calls().Fail("Fraction", kHostCancelled); }, 1},
        {[] { Calls().Fail("PushData"); }, 20},
        {[] { Calls().Throw("PushData"); }, 20},
        {[] { Calls().Throw("GetAudio"); }, 6},
        {[] { Calls().Fail("DrawFrame(0)"); }, 6},
        {[] { Calls().Fail(Nth(3, "GetFrameRepeatCount"), kHostCancelled); }, 19},
    };
    for (const auto& [arrange, result] : endings) {
        SCOPED_TRACE(result);
        StartOver();
        arrange();
        std::latch ended(1);
        Calls().On("EndPass(1, aborted)", [&] { ended.count_down(); });
        // Keeps frame 1 rendering until the pass has been aborted, and a while longer. An export
        // that returned without waiting would leave this render behind, with a latch that goes out
        // of scope at the end of the round.
        Calls().On("DrawFrame(1)", [&] {
            ended.wait();
            // Time enough for an export that does not wait to return.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        });
        EXPECT_EQ(Export(), result);
    }
}

/// A host that refuses its first request for frame 1, and delivers that render all the same, on a thread of its
/// own, when the test calls `DeliverRefused`. The completions that the host calls itself are recorded.
class RefusedRender : public ExportRunFixture {
protected:
    static constexpr i64 kRefusedFrame = 1;
    static constexpr HostResult kRefusal = 5;

    struct Refused {
        u32 renderer;
        HostTicks time;
        u32 width;
        u32 height;
    };

    RefusedRender()
    {
        mStdParms = WithChangedSuite<SequenceRenderSuite>(mStdParms, [](SequenceRenderSuite& suite) {
            static const auto queue = suite.QueueAsyncVideoFrameRender;
            RecordCompletions(suite);
            suite.QueueAsyncVideoFrameRender = [](u32 renderer, HostTicks time, u32* requestID,
                                                  const RenderRequest* request, u32 caching, void* reserved) {
                // An empty `sRefused` means that nothing has been refused yet. The first request
                // for frame 1 fills it and fails; the request made again for the same frame finds
                // it full and goes through.
                if (time == kRefusedFrame * kFrame && !sRefused) {
                    sRefused = Refused{renderer, time, request->width, request->height};
                    return kRefusal;
                }
                return queue(renderer, time, requestID, request, caching, reserved);
            };
        });
        // One of them may be kept waiting.
        mRenderThreads = 4;
        Open();
    }

    void StartOver()
    {
        ExportRunFixture::StartOver();
        // Without this the next export would have no request refused, as `sRefused` would still be
        // full.
        sRefused.reset();
    }

    /// The request refused in the latest export.
    static Refused LatestRefused() { return sRefused.value(); }

    /// Renders the refused frame, or fails to, and has its completion called and returned before it returns.
    static void DeliverRefused(u32 status, const Refused& refused = LatestRefused())
    {
        // The thread is joined, so the late completion has come and gone on a foreign thread when
        // this returns. The request is copied into it; the default argument throws if nothing has
        // been refused.
        std::thread([status, refused] {
            const u32 rowBytes = 4 * refused.width;
            Host::PixelBufferPtr frame = Host::NewPixelBuffer(rowBytes * refused.height, 4);
            frame->rowBytes = rowBytes;
            frame->pixelFormat = kHostPixelBGRA;
            DrawNumberedFrame(refused.time,
                              {kHostPixelBGRA, refused.width, refused.height, rowBytes, true, frame->bytes});
            const RenderCompletion completion{.status = status, .repeatCount = 1};
            // The completion takes over the frame, which is why it is released here. The procedure
            // and context are those registered last, even where the request stems from an earlier
            // export. Being called directly, it leaves no "Completed" line.
            sLibraryCompletion(refused.renderer, sLibraryContext, refused.time, frame.release(), &completion);
        }).join();
    }

private:
    static inline std::optional<Refused> sRefused;
};

// The late render has no booking: it is let go of, and neither counted among the renders in flight, which the
// export's end waits for, nor taken for a failure.
TEST_F(RefusedRender, IsOnlyLetGoOfWhenTheHostDeliversItLate)
{
    const HostTicks poolSize = ZELWrapper::FramePoolSize({2, 2});
    // At the first push frame 0 is being written and frame 1 has not been asked for again; at the
    // third it is frame 2, and the buffer of frame 1 has gone to a later frame. With a pool of 4
    // that would be frame 5, the last of the six exported.
    const struct {
        const char* name;
        Match during;
        u32 status;
    } cases[] = {
        {"before its frame is asked for again", Nth(1, "PushData(video)"), 0},
        {"as a failure", Nth(1, "PushData(video)"), 5},
        {"once another frame has the buffer", Nth(3, "PushData(video)"), 0},
        {"as a failure once another frame has the buffer", Nth(3, "PushData(video)"), 5},
    };
    for (const auto& [name, during, status] : cases) {
        SCOPED_TRACE(name);
        StartOver();
        // The frame that takes the buffer of frame 1 after it is not drawn before the late render has come.
        std::latch delivered(1);
        Calls().On(during, [&, status] {
            DeliverRefused(status);
            delivered.count_down();
        });
        Calls().On("DrawFrame(" + std::to_string(poolSize + 1) + ')', [&] { delivered.wait(); });

        EXPECT_EQ(Export(kVideoAlone, {.end = (poolSize + 2) * kFrame}), 0);

        std::vector<int> frames(poolSize + 2);
        std::iota(frames.begin(), frames.end(), 0);
        EXPECT_EQ(Pictures(), frames);
        EXPECT_EQ(Calls().Count("DrawFrame(1)"), 2);
        EXPECT_THAT(mTraces, ElementsAre("QueueAsyncVideoFrameRender failed. Error code: 5"));
    }
}

// The host delivers each export's refused render once that export has returned: the first export's while the
// second waits for the render that its own request of frame 1 made again, the second's just before the instance
// is released. Both come as failures, which would fail whatever export took them; both are only let go of.
TEST_F(RefusedRender, IsOnlyLetGoOfWhenTheHostDeliversItAfterTheExport)
{
    // Needed before the first export too: `sRefused` is static and may be full from an earlier
    // test.
    StartOver();
    EXPECT_EQ(Export(kVideoAlone), 0);
    const Refused first = LatestRefused();
    DeliverRefused(5, first);
    EXPECT_EQ(Host::LivePixelBufferCount(), 0);

    StartOver();
    // Delivering draws frame 1 as well, so the hook is tied to the first drawing; otherwise it
    // would be set off again from inside itself.
    Calls().On(Nth(1, "DrawFrame(1)"), [&] { DeliverRefused(5, first); });
    EXPECT_EQ(Export(kVideoAlone), 0);
    EXPECT_THAT(Pictures(), ElementsAre(0, 1, 2));

    DeliverRefused(5);
    EXPECT_EQ(Host::LivePixelBufferCount(), 0);
    mExporter.reset();
    EXPECT_EQ(Host::LivePixelBufferCount(), 0);
}

// The refused render comes while the request made again for its frame is outstanding. A completion names no
// request, so it fills that booking; the completion that the booking awaited is the stray one, and it comes
// only once the export has returned.
TEST_F(RefusedRender, FillsTheRequestMadeAgainWhenDeliveredWhileThatIsOutstanding)
{
    // With status 0 the late picture stands in for the one requested, and the export succeeds.
    // With 5 the booking is filled by a failure, so frame 1 is lost and the result is 6, though
    // the render requested again has not failed.
    const struct {
        u32 status;
        HostResult result;
        std::vector<int> pictures;
    } cases[] = {
        {0, 0, {0, 1, 2}},
        {5, 6, {0}},
    };
    for (const auto& [status, result, pictures] : cases) {
        SCOPED_TRACE(status);
        StartOver();
        std::latch exported(1);
        std::latch completed(1);
        // The render that answers the repeated request first delivers the refused one in its
        // place, then stays held until the export has returned.
        Calls().On(Nth(1, "DrawFrame(1)"), [&, status] {
            DeliverRefused(status);
            exported.wait();
        });
        Calls().On("Completed(1)", [&] { completed.count_down(); });

        EXPECT_EQ(ExportLeavingRenders(kVideoAlone), result);
        exported.count_down();
        // The checks below need the stray completion to be over. The refused one leaves no
        // "Completed" line, so the latch is counted down once, as its count of 1 demands.
        completed.wait();

        EXPECT_EQ(Pictures(), pictures);
        EXPECT_EQ(Calls().Count("DrawFrame(1)"), 2);
        EXPECT_EQ(mExporter->State().GetOutstanding(), Host::Outstanding{});
        EXPECT_EQ(Host::LivePixelBufferCount(), 0);
    }
}

/// A pipeline that can begin and end a pass, but cannot say how a pass ended.
class PipelineWithoutEndStatus final : public RefCounted<PipelineWithoutEndStatus, IVPushPipeline> {
public:
    std::vector<u32> ended;

    VRESULT BeginPass(u32, u32) override { return kOK; }
    VRESULT EndPass(u32 pass) override
    {
        ended.push_back(pass);
        return kOK;
    }

    VRESULT PushData(u32, u32, void**, u32*, i32*, const TessTimeCode*, u32) override { return kUnused; }
    VRESULT AddComponent(u32, IVUnknown*, u32) override { return kUnused; }
    VRESULT EnableComponentKind(u32, u32) override { return kUnused; }
    VRESULT IsComponentKindEnabled(u32, u32*) override { return kUnused; }
    VRESULT EnableComponent(u32, u32, u32) override { return kUnused; }
    VRESULT IsComponentEnabled(u32, u32, u32*) override { return kUnused; }
    VRESULT GetComponentCount(u32, u32*) override { return kUnused; }
    VRESULT GetComponent(u32, u32, IVUnknown**) override { return kUnused; }
    VRESULT RemoveComponent(u32, u32) override { return kUnused; }
    VRESULT RemoveComponentObject(IVUnknown*) override { return kUnused; }
    VRESULT SetOutputPath(const char16_t*) override { return kUnused; }
    VRESULT GetOutputPath(char16_t*, u32*) override { return kUnused; }
    VRESULT LoadPreset(IVPresetStream*, _VHeaderAttributes**) override { return kUnused; }
    VRESULT SavePreset(IVPresetStream*, const _VHeaderAttributes*) override { return kUnused; }
    VRESULT GetInputProperties(IVInputProperties**) override { return kUnused; }
    VRESULT GetPassCount(u32, u32*) override { return kUnused; }
    VRESULT Reserved() override { return kUnused; }
    VRESULT GetHint(u32, const void*, void*, u32*, void*, u32*) override { return kUnused; }

private:
    static constexpr VRESULT kUnused = kErrAPIFailure;
};

TEST(UnfinishedPass, EndsPlainlyWhenThePipelineCannotBeToldHow)
{
    using ZELWrapper::OpenPass;
    PipelineWithoutEndStatus pipeline;
    {
        // Nothing calls `End` on this one, so it is the destructor at the closing brace that ends
        // pass 1.
        const OpenPass abandoned(pipeline, 1, OpenPass::EndLock::kNone, "");
    }
    OpenPass cancelled(pipeline, 2, OpenPass::EndLock::kPluginMutex, "");
    // With no way to say that the pass was cancelled, `End` falls back to the plain `EndPass` and
    // still returns the result it was given.
    EXPECT_EQ(cancelled.End(kHostCancelled, ""), kHostCancelled);
    EXPECT_THAT(pipeline.ended, ElementsAre(1, 2));
}

/// Makes each call of a short export go wrong in turn.
class EveryCall : public ExportRunFixture {
protected:
    // Gives the export more to do, so that more kinds of call get their turn to fail: a second
    // pass, an export option, a session file, a frame with a repeat count of 2 and a chapter
    // marker.
    EveryCall()
    {
        mWriter.passes.resize(2);
        mWriter.offers.exportOption = true;
        mWriter.fileTypes[0].fourCC = kFourCCDVD;
        Writer().video.codecs[0].offersSessionFile = true;
        mSequence.repeatCount = [](i64 frame) { return frame == 1 ? 2 : 1; };
        mSequence.markers = {{.start = kFrame, .type = MarkerSuite::kChapterMarker, .title = "Chapter"}};
    }

    void FailEach(Host::Streams streams)
    {
        // One undisturbed export counts the calls to go through, and has to succeed for the rounds
        // after it to mean anything. The counts are taken now, before the first round starts over.
        ASSERT_EQ(Export(streams), 0);
        const size_t calls = Calls().Count();
        const size_t writerCalls = Calls().Count("writer.");
        for (size_t n = 1; n <= calls; ++n) {
            StartOver();
            Calls().Fail(Nth(n));
            ExpectSoundEnd(streams);
        }
        for (size_t n = 1; n <= writerCalls; ++n) {
            StartOver();
            Calls().Throw(Nth(n, "writer."));
            ExpectSoundEnd(streams);
        }
    }

private:
    static bool LosesMedia(const std::string& call)
    {
        // Parts of recorded calls, so "GetPixel" stands for `GetPixels` and `GetPixelFormat`
        // alike. Without one of these calls a picture or sound is missing, and the export may not
        // claim success.
        const Lines vital = {"DrawFrame", "GetPixel", "GetRowBytes", "AudioRenderer(0", "GetAudio",
                             "BeginPass", "PushData", "EndPass",     "0x200000",        "0x400000"};
        return std::ranges::any_of(vital, [&](const auto& part) { return call.find(part) != call.npos; });
    }

    void ExpectSoundEnd(Host::Streams streams)
    {
        const HostResult result = Export(streams);
        ASSERT_EQ(Calls().Failures().size(), 1);
        // Read from the record and not worked out from the number of the round, since renders on
        // other threads can change which call is the nth. The assertion before it makes sure that
        // there is one.
        const std::string call = Calls().Failures()[0];
        SCOPED_TRACE(call);

        // A pass whose own `BeginPass` failed was not begun and wants no end. If two were tried
        // and the second failed, one `EndPass` is expected, no more and no less.
        const size_t begun = Calls().Count("BeginPass") - call.starts_with("writer.BeginPass");
        EXPECT_EQ(Calls().Count("EndPass"), begun);
        EXPECT_EQ(mEvents.size(), result == 20);
        // This holds one way alone: after the failure of a call that is not on the list, the
        // export may succeed or fail.
        if (LosesMedia(call)) {
            EXPECT_NE(result, 0);
        }
        if (result == 0) {
            EXPECT_EQ(Calls().Count("aborted"), 0);
            EXPECT_EQ(Pictures().empty(), !streams.video);
            EXPECT_THAT(mWriter.PushedBytes(kAudioStream), testing::Not(IsEmpty()));
        }
    }
};

TEST_F(EveryCall, MayFailInAnExportWithVideo)
{
    FailEach(kVideoAndAudio);
}

TEST_F(EveryCall, MayFailWhenFramesAreRenderedOneAtATime)
{
    STH::SetApplicationType(STH::kSerialApplication);
    FailEach(kVideoAndAudio);
}

TEST_F(EveryCall, MayFailInAnExportOfAudioAlone)
{
    FailEach(kAudioAlone);
}

TEST_F(FailingExport, OfAudioAloneChecksItsLengthAgainAtTheRateThatTheWriterTakesLast)
{
    const Host::Event zeroDuration{3, u"Torvik Reel Press", u"The source medium is of zero duration."};
    const struct {
        const char* name;
        u32 secondRate;
        VRESULT code;
        std::vector<Host::Event> events;
    } cases[] = {
        {"no whole sample", 100, kOK, {zeroDuration}},
        {"samples finer than ticks", 800'000'000, 0xC0130009, {}},
    };
    for (const auto& [name, secondRate, code, events] : cases) {
        SCOPED_TRACE(name);
        StartOver();
        // One sample at the first rate.
        mWriter.info[kInfoSampleRates] = Answer(1u, 200u);
        // At first the answer is 200, which makes the range one sample long; the third question
        // changes it. At 100 the same range is half a sample, so no whole one remains. A length
        // checked against the first rate alone would let the export begin.
        Calls().On(Nth(3, "writer.GetInfo(0x8000)"),
                   [&] { mWriter.info[kInfoSampleRates] = Answer(1u, secondRate); });

        ExpectReported(kAudioAlone, code, {.end = kHostTicksPerSecond / 200});

        if (!events.empty()) {
            EXPECT_EQ(mEvents, events);
        }
        EXPECT_EQ(Written(), "");
    }
}

} // namespace
} // namespace Tessaro::Testing
