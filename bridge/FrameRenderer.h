#pragma once

#include "bridge/FramePool.h"

#include <memory>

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

/// Keeps the host rendering ahead of the export, and converts each frame on the thread that delivers it.
/// Its destruction waits for the renders in flight, so that no completion outlives it.
class FrameRenderer {
public:
    /// Makes the host's video renderer, and asks to hear of its renders.
    FrameRenderer(const SequenceRenderSuite& render, const TilebufSuite& tilebuf, u32 exporterID,
                  HostTicks ticksPerFrame);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Once, before the first frame: what to ask for, and the buffers to convert into.
    void Start(RenderPlan plan, std::vector<ExportFrameBuffer> buffers);

    /// Calls `use` with the converted, top-down picture of `frame`; false when that cannot be had.
    /// Each pass asks for every frame of the range, in order.
    template <class Use>
    bool WithFrame(i64 frame, Use use)
    {
        // A host that would not say when a render is done would never deliver one: the first frame fails.
        if (!mHearsOfRenders)
            mPool->Fail();
        QueueFrameRenders(frame);
        u8* pixels = mPool->WaitFor(frame);
        if (!pixels)
            return false;
        use(pixels, mPlan.layout);
        mPool->Advance();
        return true;
    }

    /// Whether no further frame will come, be it for a failure or because the host wants to stop.
    bool IsStopped() const { return mHostStopped || HasFailed(); }
    /// Whether a frame was lost to a failure, and not merely withheld by a host that wants to stop.
    bool HasFailed() const { return mPool && mPool->HasFailed(); }

private:
    static void AsyncRenderCompletionProc(u32, void* context, HostTicks time, PixelBufferHandle frame,
                                          const RenderCompletion* completion);

    void QueueFrameRenders(i64 currentFrame);
    bool QueueNextRender();
    void OnFrameRendered(HostTicks time, PixelBufferHandle rendered, const RenderCompletion* completion);
    bool Convert(PixelBufferHandle rendered, u8* destination) const;
    FramePool::Span SpanOf(i64 frame, u32 repeatCount) const;

    const SequenceRenderSuite& mSequenceRenderSuite;
    const TilebufSuite& mTilebufSuite;
    const HostTicks mTicksPerFrame;
    RenderPlan mPlan{};
    RenderRequest mRequest{};
    u32 mVideoRenderer = 0;
    bool mHearsOfRenders = false;
    bool mHostStopped = false;
    i64 mNextFrameToRequest = 0;
    /// The completions reach the pool through this pointer, so the destructor waits for them while it is
    /// still whole.
    std::unique_ptr<FramePool> mPool;
};

} // namespace ZELWrapper
