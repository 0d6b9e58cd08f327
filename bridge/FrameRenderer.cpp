#include "bridge/FrameRenderer.h"

#include "bridge/PixelFormats.h"
#include "services/Diagnostics.h"
#include "tessaro/support/Exceptions.h"
#include "tessaro/support/ScopeExit.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

RenderRequest RequestFor(const RenderPlan& plan)
{
    const u32 quality = plan.maximumQuality ? RenderRequest::kMaximumQuality : RenderRequest::kHighQuality;
    return {.pixelFormats = plan.renderPixelFormats.data(),
            .pixelFormatCount = static_cast<u32>(plan.renderPixelFormats.size()),
            .width = plan.layout.size.width,
            .height = plan.layout.size.height,
            .pixelAspectNumerator = plan.pixelAspect.numerator,
            .pixelAspectDenominator = plan.pixelAspect.denominator,
            .quality = quality,
            .fieldType = plan.fieldType,
            .deinterlace = 0,
            .deinterlaceQuality = quality,
            .lowBitDepth = !plan.highBitDepth};
}

} // namespace

FrameRenderer::FrameRenderer(const SequenceRenderSuite& render, const TilebufSuite& tilebuf, u32 exporterID,
                             HostTicks ticksPerFrame)
    : mSequenceRenderSuite(render), mTilebufSuite(tilebuf), mTicksPerFrame(ticksPerFrame)
{
    render.MakeVideoRenderer(exporterID, &mVideoRenderer, mTicksPerFrame);
    mHearsOfRenders =
        render.SetAsyncRenderCompletionProc(mVideoRenderer, AsyncRenderCompletionProc, this) == kHostOK;
}

FrameRenderer::~FrameRenderer()
{
    if (mPool)
        mPool->StopAndWait();
}

void FrameRenderer::Start(RenderPlan plan, std::vector<ExportFrameBuffer> buffers)
{
    mPlan = std::move(plan);
    mRequest = RequestFor(mPlan);
    mPool = std::make_unique<FramePool>(std::move(buffers));
}

// Once the export has stopped, the host is asked nothing further about frames.
void FrameRenderer::QueueFrameRenders(i64 currentFrame)
{
    if (currentFrame == mPlan.range.start)
        mNextFrameToRequest = currentFrame;
    const i64 horizon = std::min(currentFrame + static_cast<i64>(mPool->BufferCount()), mPlan.range.end);
    while (mNextFrameToRequest < horizon && !IsStopped() && QueueNextRender()) {
    }
}

// A refused request is made again before the next frame. Only when its own frame is due does it fail the run.
bool FrameRenderer::QueueNextRender()
{
    const HostTicks time = mNextFrameToRequest * mTicksPerFrame;
    u32 repeatCount = 0;
    if (mSequenceRenderSuite.GetFrameRepeatCount(mVideoRenderer, time, &repeatCount) == kHostCancelled) {
        mHostStopped = true;
        mPool->Stop();
        return false;
    }

    const FramePool::Span span = SpanOf(mNextFrameToRequest, repeatCount);
    if (!mPool->Book(span))
        return false;

    bool accepted = false;
    const ScopeExit unbook([&] {
        if (!accepted)
            mPool->Cancel(span.frame);
    });
    u32 requestID = 0;
    const HostResult answer = mSequenceRenderSuite.QueueAsyncVideoFrameRender(
        mVideoRenderer, time, &requestID, &mRequest, SequenceRenderSuite::kExportCaching, nullptr);
    accepted = answer == kHostOK;
    if (accepted)
        mNextFrameToRequest += span.repeatCount;
    else
        TraceError("QueueAsyncVideoFrameRender failed.", answer);
    return accepted;
}

void FrameRenderer::AsyncRenderCompletionProc(u32, void* context, HostTicks time, PixelBufferHandle frame,
                                              const RenderCompletion* completion)
{
    static_cast<FrameRenderer*>(context)->OnFrameRendered(time, frame, completion);
}

void FrameRenderer::OnFrameRendered(HostTicks time, PixelBufferHandle rendered,
                                    const RenderCompletion* completion)
{
    const i64 frame = time / mTicksPerFrame;
    bool filled = false;
    {
        const OwnedPixelBuffer source(rendered, {&mTilebufSuite});
        if (!mPool->Claim(frame))
            return;
        Guarded([&] {
            if (!source || Required(completion).status != 0)
                return;
            u8* destination = mPool->BufferFor(SpanOf(frame, completion->repeatCount));
            filled = destination && Convert(source.get(), destination);
        });
    }
    mPool->Complete(frame, filled);
}

bool FrameRenderer::Convert(PixelBufferHandle rendered, u8* destination) const
{
    u32 hostFormat = 0;
    i32 sourceRowBytes = 0;
    void* source = nullptr;
    if (mTilebufSuite.GetPixelFormat(rendered, &hostFormat) != kHostOK ||
        mTilebufSuite.GetRowBytes(rendered, &sourceRowBytes) != kHostOK ||
        mTilebufSuite.GetPixels(rendered, TilebufSuite::kDefaultAccess, &source) != kHostOK || !source)
        return false;

    // A format that starts with its bottom row is written backwards, so that the pipeline gets the top row
    // first.
    const FrameLayout& layout = mPlan.layout;
    i32 rowBytes = layout.rowBytes;
    if (PM_IsOriginBottomLeft(layout.format)) {
        destination += layout.frameBytes - static_cast<u32>(rowBytes);
        rowBytes = -rowBytes;
    }
    const u32 result =
        PM_Convert(source, sourceRowBytes, ConvertPixelFormatFromHost(hostFormat), destination, rowBytes,
                   layout.format, layout.size.width, layout.size.height, kPMBestQuality);
    if (result != 0)
        TraceError("PM_Convert failed.", result);
    return result == 0;
}

// A count of 0 stands for 1, and repeats beyond the range are of no concern.
FramePool::Span FrameRenderer::SpanOf(i64 frame, u32 repeatCount) const
{
    return {frame, std::min<i64>(std::max(repeatCount, 1u), mPlan.range.end - frame)};
}

} // namespace ZELWrapper
