#pragma once

#include "bridge/FramePool.h"
#include "bridge/RenderCompletions.h"

#include <optional>
#include <vector>

namespace ZELWrapper {

/// The frames of an export, by their numbers in the sequence. `end` is one past the last.
struct FrameRange {
    i64 start = 0;
    i64 end = 0;

    i64 Count() const { return end - start; }
};

/// What is asked of the host for every frame, and what becomes of the answer.
struct RenderPlan {
    FrameRange range;
    FrameLayout layout;
    std::vector<u32> renderPixelFormats;
    Tessaro::Ratio pixelAspect;
    u32 fieldType;
    bool highBitDepth;
    bool maximumQuality;
};

/// The host's video renderer of one export: the way to ask for its frames. Its completions go to the exporter's
/// `RenderCompletions`, which outlives the export, since the host has no way to end a renderer.
class HostVideoRenderer {
public:
    /// Makes the renderer, and asks the host to deliver its renders, as pixel buffers of `tilebuf`, to
    /// `completions`.
    HostVideoRenderer(const SequenceRenderSuite& suite, u32 exporterID, HostTicks ticksPerFrame,
                      const TilebufSuite& tilebuf, RenderCompletions& completions);
    HostVideoRenderer(const HostVideoRenderer&) = delete;
    HostVideoRenderer& operator=(const HostVideoRenderer&) = delete;

    u32 ID() const { return mID; }
    HostTicks TicksPerFrame() const { return mTicksPerFrame; }
    RenderCompletions& Completions() const { return mCompletions; }
    /// Whether the host tells when a render is done. One that would not could deliver no frame.
    bool HearsOfRenders() const { return mHearsOfRenders; }

    /// How many frames from `frame` on show its picture; nothing when the host refuses further frames.
    std::optional<u32> RepeatCount(i64 frame) const;
    /// Asks for `frame`; `kHostOK` when the host accepts, and will deliver it to `Completions`.
    HostResult Queue(i64 frame, const RenderRequest& request) const;

private:
    const SequenceRenderSuite& mSuite;
    const HostTicks mTicksPerFrame;
    RenderCompletions& mCompletions;
    u32 mID = 0;
    bool mHearsOfRenders = false;
};

/// Keeps the host rendering ahead of the export, and converts each frame on the thread that delivers it.
/// Its destruction waits for the renders in flight, and then takes no further completion, so that none reaches
/// it once it is gone.
class FrameRenderer {
public:
    /// Renders what `plan` says through `renderer`, whose completions it takes from now on, into `buffers`.
    FrameRenderer(const HostVideoRenderer& renderer, const TilebufSuite& tilebuf, RenderPlan plan,
                  std::vector<ExportFrameBuffer> buffers);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Before each pass that takes video, since each asks for every frame of the range, in order.
    void StartPass() { mNextFrameToRequest = mPlan.range.start; }

    /// Calls `use` with the converted, top-down picture of `frame`; false when that cannot be had.
    template <class Use>
    bool WithFrame(i64 frame, Use use)
    {
        // A host that would not say when a render is done would never deliver one: the first frame fails.
        if (!mVideoRenderer.HearsOfRenders())
            mPool.Fail();
        QueueFrameRenders(frame);
        u8* pixels = mPool.WaitFor(frame);
        if (!pixels)
            return false;
        use(pixels, mPlan.layout);
        mPool.Advance();
        return true;
    }

    /// Whether no further frame will come, be it for a failure or because the host wants to stop.
    bool IsStopped() const { return mHostStopped || HasFailed(); }
    /// Whether a frame was lost to a failure, and not merely withheld by a host that wants to stop.
    bool HasFailed() const { return mPool.HasFailed(); }

    /// On a render thread, for each completion of the renderer, rendered or failed, whether a booking awaits
    /// it or not. Takes `rendered`.
    void OnFrameRendered(HostTicks time, PixelBufferHandle rendered, const RenderCompletion* completion);

private:
    void QueueFrameRenders(i64 currentFrame);
    bool QueueNextRender();
    bool Convert(PixelBufferHandle rendered, u8* destination) const;
    FramePool::Span SpanOf(i64 frame, u32 repeatCount) const;

    const HostVideoRenderer& mVideoRenderer;
    const TilebufSuite& mTilebufSuite;
    const RenderPlan mPlan;
    const RenderRequest mRequest; ///< Points into `mPlan`.
    bool mHostStopped = false;
    i64 mNextFrameToRequest = mPlan.range.start;
    FramePool mPool;
};

} // namespace ZELWrapper
