/*
 * Calls the host's suites as the library would and checks results, refusals and what stays
 * outstanding. The first group of tests covers lookup, source information, progress, events, pixel
 * buffers, audio and markers, each answered for the exporter whose ID is passed or that is
 * current. The rendering tests then queue frames that are drawn on the host's threads and reported
 * through a completion callback, which the fixture collects under a lock. Ending the exporter is
 * part of several tests, because its ID must then be refused.
 */
#include "HostFixture.h"
#include "platform/framework/Application.h"
#include "platform/host/PixelBuffers.h"
#include "tessaro/host/ExportSuites.h"

#include <condition_variable>
#include <cstring>
#include <future>

namespace Host {
namespace {

using testing::ElementsAre;
using testing::Return;

using HostSuites = HostFixture;

TEST_F(HostSuites, AreFoundByNameAndVersion)
{
    const BasicSuite& basic = *StandardParameters().getBasicSuite();
    const void* suite = nullptr;
    ASSERT_EQ(basic.AcquireSuite("Stagehand Time Suite", 1, &suite), kHostOK);
    HostTicks ticks = 0;
    EXPECT_EQ(static_cast<const TimeSuite*>(suite)->GetTicksPerSecond(&ticks), kHostOK);
    EXPECT_EQ(ticks, 705'600'000);
    EXPECT_EQ(basic.ReleaseSuite("Stagehand Time Suite", 1), kHostOK);

    // The pointer still holds the suite found before, so the null checked next proves that a
    // failed lookup clears it.
    EXPECT_EQ(basic.AcquireSuite("Stagehand Time Suite", 2, &suite), kHostFailed);
    EXPECT_EQ(suite, nullptr);
    EXPECT_EQ(basic.AcquireSuite("Another Suite", 1, &suite), kHostFailed);
}

TEST_F(HostSuites, DescribeTheSequenceOfALivingExporter)
{
    mSequence.format = {720, 576,     28'224'000, kHostLowerFieldFirst, 768,
                        702, kHost51, 44100,      HostTicks{1} << 40};
    ExportSourceInfo info{};
    const auto ask = [&](u32 key) { return Suite<ExportInfoSuite>().GetExportSourceInfo(mID, key, &info); };
    // A refused key becomes 0, a value that none of the expectations below contains.
    const auto number = [&](u32 key) { return ask(key) == kHostOK ? u32{info.number} : 0; };
    const auto ticks = [&](u32 key) { return ask(key) == kHostOK ? HostTicks{info.ticks} : 0; };

    EXPECT_THAT((std::vector{number(0), number(1), number(3), number(5), number(6), number(8)}),
                ElementsAre(720, 576, 2, 768, 702, 3));
    // Keys 4 and 7 both answer with the sequence's length of 2^40 ticks.
    EXPECT_THAT((std::vector{ticks(2), ticks(4), ticks(7)}),
                ElementsAre(28'224'000, HostTicks{1} << 40, HostTicks{1} << 40));
    EXPECT_EQ(ask(9), kHostOK);
    EXPECT_EQ(f64{info.real}, 44100);
    EXPECT_EQ(ask(10), kHostFailed);

    // The ID outlives its exporter. A later call has to be refused and must not reach the
    // destroyed state.
    mState.reset();
    EXPECT_EQ(ask(0), kHostFailed);
}

TEST_F(HostSuites, GiveTheOutputPathOnlyOnceThereIsOne)
{
    const auto& files = Suite<ExportFileSuite>();
    const auto& infos = Suite<ExportInfoSuite>();
    u32 length = 0;
    ExportSourceInfo info{};
    EXPECT_EQ(files.GetFilePath(mID, &length, nullptr), kHostFailed);
    EXPECT_EQ(infos.GetExportSourceInfo(mID, ExportInfoSuite::kSessionPath, &info), kHostFailed);

    mState->SetOutputPath(u"é.avi");
    char16_t buffer[6];
    // The path has five characters and needs a sixth place for its terminator, so 5 is refused. A
    // null buffer asks for the length that is needed.
    length = 5;
    EXPECT_EQ(files.GetFilePath(mID, &length, buffer), kHostFailed);
    EXPECT_EQ(files.GetFilePath(mID, &length, nullptr), kHostOK);
    ASSERT_EQ(length, 6U);
    ASSERT_EQ(files.GetFilePath(mID, &length, buffer), kHostOK);
    EXPECT_EQ(std::u16string(buffer), u"é.avi");

    ASSERT_EQ(infos.GetExportSourceInfo(mID, ExportInfoSuite::kSessionPath, &info), kHostOK);
    EXPECT_EQ(std::u16string(+info.text), u"é.avi");
    // The text was allocated for the caller, who has to free it with the host's own function.
    SgDisposePtr(info.text);
}

TEST_F(HostSuites, LetTheListenerSteerTheExport)
{
    const testing::InSequence inOrder;
    EXPECT_CALL(mListener, OnProgressText(std::u16string(u"Pass 1 of 2")));
    // The listener's answer is passed back unchanged. Waiting does not follow by itself: the
    // caller asks for it in a separate call.
    EXPECT_CALL(mListener, OnProgress(0.25F)).WillOnce(Return(kHostPaused));
    EXPECT_CALL(mListener, WaitWhilePaused());
    // An exception from the listener must end as a result code and not cross the suite's function
    // table.
    EXPECT_CALL(mListener, OnProgress(0.5F)).WillOnce(testing::Throw(std::runtime_error("broken")));

    const auto& progress = Suite<ExportProgressSuite>();
    EXPECT_EQ(progress.SetProgressText(mID, u"Pass 1 of 2"), kHostOK);
    EXPECT_EQ(progress.UpdateProgressFraction(mID, 0.25F), kHostPaused);
    EXPECT_EQ(progress.WaitWhilePaused(mID), kHostOK);
    EXPECT_EQ(progress.UpdateProgressFraction(mID, 0.5F), kHostFailed);
}

TEST_F(HostSuites, SendEventsToTheCurrentExporter)
{
    testing::StrictMock<MockListener> otherListener;
    EXPECT_CALL(otherListener, OnEvent(Event{kHostEventError, u"Title", u"to the newest"}));
    EXPECT_CALL(mListener, OnEvent(Event{kHostEventWarning, u"", u"to the current"}));

    const auto& errors = Suite<ErrorSuite>();
    {
        // Creating an exporter makes it the current one, so events go to it until the first is
        // made current again.
        const ExporterState other(mSequence, otherListener);
        errors.ReportEvent(kHostEventError, u"Title", u"to the newest");
        mState->MakeCurrent();
        // A missing title reaches the listener as an empty text.
        errors.ReportEvent(kHostEventWarning, nullptr, u"to the current");
    }
    // The other exporter ended with its block, so after this reset there is none left to receive
    // an event.
    mState.reset();
    EXPECT_EQ(errors.ReportEvent(kHostEventError, u"Title", u"to nobody"), kHostFailed);
}

TEST_F(HostSuites, CountAndRecyclePixelBuffers)
{
    const auto& buffers = Suite<TilebufSuite>();
    const auto pixelsOfNew = [&](PixelBufferHandle& buffer, u32 size, u32 alignment) {
        void* pixels = nullptr;
        EXPECT_EQ(Suite<TilebufCreatorSuite>().CreatePixelBuffer(&buffer, 2, size, alignment), kHostOK);
        EXPECT_EQ(buffers.GetPixels(buffer, 0, &pixels), kHostOK);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pixels) % alignment, 0U);
        // Writes the requested size in full, so a block that is too small can be noticed.
        std::memset(pixels, 1, size);
        return pixels;
    };
    PixelBufferHandle first = nullptr;
    PixelBufferHandle larger = nullptr;
    PixelBufferHandle again = nullptr;

    void* pixels = pixelsOfNew(first, 4096, 0x800);
    EXPECT_EQ(buffers.DisposePixelBuffer(first), kHostOK);
    // A freed block of 4096 bytes cannot serve 8192, but the next request of its own size gets the
    // same memory back. The count covers only buffers in use, so a block kept for reuse does not
    // appear in it.
    EXPECT_NE(pixelsOfNew(larger, 8192, 0x800), pixels);
    EXPECT_EQ(pixelsOfNew(again, 4096, 0x800), pixels);
    EXPECT_EQ(LivePixelBufferCount(), 2U);
    buffers.DisposePixelBuffer(larger);
    buffers.DisposePixelBuffer(again);
    EXPECT_EQ(LivePixelBufferCount(), 0U);

    // An alignment has to be a power of two, so 3 is refused with a negative result.
    EXPECT_LT(Suite<TilebufCreatorSuite>().CreatePixelBuffer(&first, 2, 4096, 3), 0);
    EXPECT_EQ(buffers.DisposePixelBuffer(nullptr), kHostFailed);
    EXPECT_EQ(buffers.GetPixels(nullptr, 0, &pixels), kHostFailed);
}

TEST_F(HostSuites, ReadAudioOnFromTheStartTimeAndClipItOnRequest)
{
    std::vector<i64> positions;
    // Stands in for the sequence's audio. It notes where each block starts, writes samples beyond
    // the range of -1 to 1, and reports the end on the third call.
    mSequence.fill = [&](const AudioBlock& block) {
        positions.push_back(block.firstSample);
        EXPECT_EQ(block.sampleRate, 32000);
        EXPECT_EQ(block.channels.size(), 2U);
        std::fill_n(block.channels[0], block.count, 1.5F);
        std::fill_n(block.channels[1], block.count, -2.0F);
        return positions.size() < 3 ? kHostOK : SequenceAudioSuite::kNoMoreAudio;
    };
    const auto& audio = Suite<SequenceAudioSuite>();
    u32 renderer = 0;
    // The channel type 9 is unknown, so no renderer is made.
    EXPECT_EQ(audio.MakeAudioRenderer(mID, 0, 9, kHostSampleInt16, 32000, &renderer), kHostFailed);
    // Half a second at 32,000 samples per second makes sample 16,000 the first one read.
    ASSERT_EQ(
        audio.MakeAudioRenderer(mID, kHostTicksPerSecond / 2, kHostStereo, kHostSampleInt16, 32000, &renderer),
        kHostOK);

    f32 samples[4] = {};
    // Both channels share one array: the left uses places 0 and 1, the right 2 and 3.
    f32* channels[] = {samples, samples + 2};
    EXPECT_EQ(audio.GetAudio(renderer, 2, channels, true), kHostOK);
    EXPECT_THAT(samples, ElementsAre(1, 1, -1, -1));
    EXPECT_EQ(audio.GetAudio(renderer, 1, channels, false), kHostOK);
    // Only the first sample of each channel was read again, now unclipped, so places 1 and 3 keep
    // their old values.
    EXPECT_THAT(samples, ElementsAre(1.5, 1, -2, -1));
    EXPECT_EQ(audio.GetAudio(renderer, 1, channels, true), SequenceAudioSuite::kNoMoreAudio);
    // Each read continues where the last one ended: 16,000 plus 2 samples, then plus 1.
    EXPECT_THAT(positions, ElementsAre(16000, 16002, 16003));

    EXPECT_EQ(mState->GetOutstanding(), Outstanding{.audioRenderers = 1});
    EXPECT_EQ(audio.ReleaseAudioRenderer(mID, renderer), kHostOK);
    EXPECT_EQ(mState->GetOutstanding(), Outstanding{});
    EXPECT_EQ(audio.GetAudio(renderer, 1, channels, true), kHostFailed);
}

TEST_F(HostSuites, WalkTheMarkersAndTellAMissingTextFromAnEmptyOne)
{
    const auto& suite = Suite<MarkerSuite>();
    const auto id = static_cast<i32>(mID);
    EXPECT_EQ(suite.GetFirstMarker(id), MarkerSuite::kNoMarker);

    // The second marker has an empty title and no other texts, which is the difference this test
    // looks for.
    mSequence.markers = {
        {.start = 10, .duration = 5, .title = "T", .comment = "C", .itemName = "I", .link = "L", .target = "G"},
        {.start = 20, .type = MarkerSuite::kChapterMarker, .title = ""},
    };
    std::vector<std::string> lines;
    for (i32 marker = suite.GetFirstMarker(id); marker != -1; marker = suite.GetNextMarker(id, marker)) {
        // Starts at 9, which neither marker has as its type, so an unanswered property would show
        // in the line.
        u32 type = 9;
        HostTicks start = 0;
        HostTicks duration = 0;
        suite.GetMarkerProperty(id, marker, 7, &type);
        suite.GetMarkerProperty(id, marker, 17, &start);
        suite.GetMarkerProperty(id, marker, 18, &duration);
        std::string line =
            std::to_string(type) + " at " + std::to_string(start) + '+' + std::to_string(duration);
        for (const u32 property : {16U, 3U, 4U, 5U, 6U}) {
            // The dash stays when a text is missing, whereas an empty text replaces it with
            // nothing.
            const char* text = "-";
            suite.GetMarkerProperty(id, marker, property, &text);
            line += std::string("|") + text;
        }
        lines.push_back(line);
    }
    EXPECT_THAT(lines, ElementsAre("0 at 10+5|T|I|C|L|G", "1 at 20+0||-|-|-|-"));
}

TEST_F(HostSuites, LendCuePointsUntilTheyAreDisposedOf)
{
    mSequence.markers = {{}, {.start = 7, .title = "Zoë", .cue = CuePoint{1, {{u"key", u"value"}}}}};
    const auto& markers = Suite<MarkerSuite>();
    const auto& cues = Suite<CueMarkerDataSuite>();
    const auto id = static_cast<i32>(mID);
    u32 cue = 9;
    // Index 2 is past the last marker and fails. Marker 0 exists but has no cue point, which
    // counts as success with the cue ID 0.
    EXPECT_EQ(markers.GetMarkerCueData(id, 2, &cue), kHostFailed);
    EXPECT_EQ(markers.GetMarkerCueData(id, 0, &cue), kHostOK);
    EXPECT_EQ(cue, 0U);
    ASSERT_EQ(markers.GetMarkerCueData(id, 1, &cue), kHostOK);

    u64 sizes[3] = {};
    // The lengths leave out the terminator, so the buffers below have one place more than 3, 3 and
    // 5.
    markers.GetMarkerNameLength(id, 1, &sizes[0]);
    cues.GetCueParamSizes(cue, 0, &sizes[1], &sizes[2]);
    ASSERT_THAT(sizes, ElementsAre(3, 3, 5));
    char16_t title[4], name[4], value[6];
    char16_t* texts[] = {title, name, value};
    markers.GetMarkerName(id, 1, &texts[0]);
    cues.GetCueParam(cue, 0, &texts[1], &texts[2]);
    EXPECT_THAT(std::vector<std::u16string>(texts, texts + 3), ElementsAre(u"Zoë", u"key", u"value"));

    u32 type = 0;
    EXPECT_EQ(cues.GetCueType(cue, &type), kHostOK);
    EXPECT_EQ(type, 1U);
    EXPECT_EQ(mState->GetOutstanding(), Outstanding{.cues = 1});
    EXPECT_EQ(markers.DisposeMarkerCueData(cue), kHostOK);
    // The cue ID ended with the first call, so a second disposal is refused and the count is not
    // lowered twice.
    EXPECT_EQ(markers.DisposeMarkerCueData(cue), kHostFailed);
    EXPECT_EQ(mState->GetOutstanding(), Outstanding{});
}

// Collects completions that arrive on the host's render threads and lets the test thread take them
// one by one. A test sets up its sequence first, then makes the renderer, queues frames and calls
// Next for each.
class HostRendering : public HostFixture {
protected:
    struct Completed {
        HostTicks time;
        u32 status;
        u32 repeatCount;
        PixelBufferPtr frame;
    };

    // The exporter belongs to the base class and would otherwise end after the lock and list
    // declared here, while late completions still use them.
    ~HostRendering() override { mState.reset(); }

    void MakeRenderer()
    {
        // A failed assertion leaves only this helper, so the test itself goes on after it.
        ASSERT_EQ(mRender.MakeVideoRenderer(mID, &mRenderer, 100), kHostOK);
        ASSERT_EQ(mRender.SetAsyncRenderCompletionProc(mRenderer, OnCompletion, this), kHostOK);
    }

    HostResult Queue(HostTicks time, std::vector<u32> formats = {0}, u32 width = 2, u32 height = 2)
    {
        // The request and its formats live only until this method returns, so the host must copy
        // what it needs before drawing later.
        const RenderRequest request{formats.data(), static_cast<u32>(formats.size()), width, height};
        u32 requestID = 0;
        return mRender.QueueAsyncVideoFrameRender(mRenderer, time, &requestID, &request, 6, nullptr);
    }

    /// In the order of completion.
    Completed Next()
    {
        std::unique_lock lock(mLock);
        // The condition also covers a completion that arrived before the wait began.
        mArrived.wait(lock, [&] { return !mCompleted.empty(); });
        Completed next = std::move(mCompleted.front());
        mCompleted.erase(mCompleted.begin());
        return next;
    }

    const SequenceRenderSuite& mRender = Suite<SequenceRenderSuite>();
    u32 mRenderer = 0;
    // Guarded by the lock while renders are under way. Read it directly only once the exporter is
    // gone.
    std::vector<Completed> mCompleted;

private:
    static void OnCompletion(u32, void* context, HostTicks time, PixelBufferHandle frame,
                             const RenderCompletion* completion)
    {
        auto& self = *static_cast<HostRendering*>(context);
        const std::lock_guard lock(self.mLock);
        // The completion record is copied field by field, and the frame is handed to an owning
        // pointer that disposes of it once the test lets go.
        self.mCompleted.push_back({time, completion->status, completion->repeatCount, PixelBufferPtr(frame)});
        self.mArrived.notify_one();
    }

    std::mutex mLock;
    std::condition_variable mArrived;
};

TEST_F(HostRendering, QuickFramesOvertakeASlowOne)
{
    std::promise<void> release;
    // Frame 0 blocks one of the two render threads, so the other draws 100 and then 200, which
    // fixes their order. The future can be fetched only once, so frame 0 may be drawn only once.
    mSequence.draw = [&](HostTicks time, const Canvas&) {
        if (time == 0)
            release.get_future().wait();
        return kHostOK;
    };
    MakeRenderer();
    for (const HostTicks time : {0, 100, 200})
        ASSERT_EQ(Queue(time), kHostOK);

    EXPECT_EQ(Next().time, 100);
    EXPECT_EQ(Next().time, 200);
    EXPECT_EQ(mState->GetOutstanding(), Outstanding{.renders = 1});
    // Without this the blocked draw would never return, and ending the exporter would wait for it.
    release.set_value();
    EXPECT_EQ(Next().time, 0);
    EXPECT_EQ(mState->GetOutstanding(), Outstanding{});
}

TEST_F(HostRendering, DrawsInTheFirstWantedFormatThatTheSequenceKnows)
{
    constexpr u32 kUYVY = HostPixelFormat("uyvy");
    mSequence.pixelFormats = {kHostPixelARGB, kHostPixelBGRA, kUYVY};
    // Marks the top row with T and the bottom row with b, so the stored bytes reveal the row
    // order.
    mSequence.draw = [](HostTicks, const Canvas& canvas) {
        std::fill_n(canvas.Row(0), canvas.rowBytes, 'T');
        std::fill_n(canvas.Row(1), canvas.rowBytes, 'b');
        return kHostOK;
    };
    MakeRenderer();

    // The wanted formats are tried in order. A 0 accepts anything and yields the sequence's own
    // first format, here ARGB.
    const auto render = [&](std::vector<u32> wanted) {
        Queue(0, std::move(wanted));
        const PixelBufferPtr frame = Next().frame;
        u32 format = 0;
        i32 rowBytes = 0;
        Suite<TilebufSuite>().GetPixelFormat(frame.get(), &format);
        Suite<TilebufSuite>().GetRowBytes(frame.get(), &rowBytes);
        return std::tuple(format, rowBytes, std::string(frame->bytes.begin(), frame->bytes.end()));
    };
    // The sequence lacks the first choice, so the second is used: two pixels of 2 bytes make rows
    // of 4, stored top row first. The 4-byte formats below have rows of 8 and store the bottom row
    // first.
    EXPECT_EQ(render({kHostPixelVUYA, kUYVY, kHostPixelBGRA, 0}), std::tuple(kUYVY, 4, "TTTTbbbb"));
    EXPECT_EQ(render({kHostPixelBGRA, 0}), std::tuple(kHostPixelBGRA, 8, "bbbbbbbbTTTTTTTT"));
    EXPECT_EQ(render({0}), std::tuple(kHostPixelARGB, 8, "bbbbbbbbTTTTTTTT"));
}

TEST_F(HostRendering, AFailedRenderCompletesWithItsStatusAndNoFrame)
{
    mSequence.draw = [](HostTicks time, const Canvas&) {
        if (time == 1)
            throw std::runtime_error("broken");
        return time == 2 ? 5 : kHostOK;
    };
    MakeRenderer();
    const auto statusOf = [&](HostTicks time, u32 width) {
        EXPECT_EQ(Queue(time, {0}, width), kHostOK);
        const Completed completed = Next();
        // Checked while the completion is still held, so it proves that no frame came with it.
        EXPECT_EQ(LivePixelBufferCount(), 0U);
        return static_cast<HostResult>(completed.status);
    };
    EXPECT_EQ(statusOf(1, 2), kHostFailed);
    EXPECT_EQ(statusOf(2, 2), 5);
    // A width of zero, or one of 2^31, also ends as a failed completion: queuing succeeds and the
    // error comes later.
    EXPECT_EQ(statusOf(3, 0), kHostFailed);
    EXPECT_EQ(statusOf(3, 0x80000000), kHostFailed);
}

TEST_F(HostRendering, PassesOnRepeatCountsAndRefusals)
{
    mSequence.repeatCount = [](i64) { return 3; };
    MakeRenderer();
    u32 count = 0;
    EXPECT_EQ(mRender.GetFrameRepeatCount(mRenderer, 0, &count), kHostOK);
    EXPECT_EQ(count, 3U);
    Queue(0);
    EXPECT_EQ(Next().repeatCount, 3U);

    // No repeat count means the sequence refuses, which the suite reports as cancelled.
    mSequence.repeatCount = [](i64) { return std::nullopt; };
    EXPECT_EQ(mRender.GetFrameRepeatCount(mRenderer, 0, &count), kHostCancelled);
    // Without a callback nobody could receive the frame, so queuing is refused.
    mRender.SetAsyncRenderCompletionProc(mRenderer, nullptr, nullptr);
    EXPECT_EQ(Queue(0), kHostFailed);
}

TEST_F(HostRendering, AContextCompletesEveryRequestBeforeItGoes)
{
    MakeRenderer();
    for (HostTicks time = 0; time < 200; ++time)
        Queue(time);
    // Returns only after the waiting requests have completed, so the list can then be read without
    // the lock.
    mState.reset();
    EXPECT_EQ(mCompleted.size(), 200U);
    EXPECT_EQ(Queue(0), kHostFailed);
}

} // namespace
} // namespace Host
