#pragma once

#include "bridge/FramePool.h"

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

class FrameRenderer;

/// The host's video renderer of one export. It is made, and asked to tell of its renders, before the frames
/// are described; it hands each completion on to the `FrameRenderer` that is built once they are. None comes
/// sooner, since only that asks for renders.
class HostVideoRenderer {
public:
    HostVideoRenderer(const SequenceRenderSuite& suite, u32 exporterID, HostTicks ticksPerFrame);
    HostVideoRenderer(const HostVideoRenderer&) = delete;
    HostVideoRenderer& operator=(const HostVideoRenderer&) = delete;

private:
    friend class FrameRenderer;

    static void AsyncRenderCompletionProc(u32, void* context, HostTicks time, PixelBufferHandle frame,
                                          const RenderCompletion* completion);

    const SequenceRenderSuite& mSuite;
    const HostTicks mTicksPerFrame;
    u32 mID = 0;
    bool mHearsOfRenders = false;
    FrameRenderer* mFrames = nullptr; ///< Set as that is built.
};

/// Keeps the host rendering ahead of the export, and converts each frame on the thread that delivers it.
/// Its destruction waits for the renders in flight, so that no completion outlives it.
class FrameRenderer {
public:
    /// Renders what `plan` says through `renderer`, whose completions it takes from now on, into `buffers`.
    FrameRenderer(HostVideoRenderer& renderer, const TilebufSuite& tilebuf, RenderPlan plan,
                  std::vector<ExportFrameBuffer> buffers);
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Before each pass that takes video, since each asks for every frame of the range, in order.
    void StartPass() { mNextFrameToRequest = mPlan.range.start; }

    /// Calls `use` with the converted, top-down picture of `frame`; false when that cannot be had.
    template <class Use>
    bool WithFrame(i64 frame, Use use)
    {
        // A host that would not say when a render is done would never deliver one: the first frame fails.
        if (!mVideoRenderer.mHearsOfRenders)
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

private:
    friend class HostVideoRenderer;

    void QueueFrameRenders(i64 currentFrame);
    bool QueueNextRender();
    void OnFrameRendered(HostTicks time, PixelBufferHandle rendered, const RenderCompletion* completion);
    bool Convert(PixelBufferHandle rendered, u8* destination) const;
    FramePool::Span SpanOf(i64 frame, u32 repeatCount) const;

    HostVideoRenderer& mVideoRenderer;
    const TilebufSuite& mTilebufSuite;
    const RenderPlan mPlan;
    const RenderRequest mRequest; ///< Points into `mPlan`.
    bool mHostStopped = false;
    i64 mNextFrameToRequest = mPlan.range.start;
    /// Last, so that it goes first: its destruction waits for the renders in flight, whose completions use the
    /// rest.
    FramePool mPool;
};

} // namespace ZELWrapper
