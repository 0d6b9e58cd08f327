/*
 * Asks the host for frames ahead of the one being exported and converts each into a pooled buffer
 * when it arrives. On the exporter thread, a frame is booked in the pool, then queued with the
 * host. On a render thread, the completion claims that booking, converts the pixels and reports
 * the outcome. The two sides meet only in the pool, so a lost frame reaches the exporter as a
 * stopped pool rather than as a return value.
 */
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

HostVideoRenderer::HostVideoRenderer(const SequenceRenderSuite& suite, u32 exporterID, HostTicks ticksPerFrame,
                                     const TilebufSuite& tilebuf, RenderCompletions& completions)
    : mSuite(suite), mTicksPerFrame(ticksPerFrame), mCompletions(completions)
{
    // The renderer must be made first, since `Listen` takes the ID that this call fills in.
    suite.MakeVideoRenderer(exporterID, &mID, mTicksPerFrame);
    mHearsOfRenders = completions.Listen(suite, mID, tilebuf);
}

std::optional<u32> HostVideoRenderer::RepeatCount(i64 frame) const
{
    // Only a cancelled answer ends the export here. If another failure leaves the count at 0,
    // `SpanOf` turns it into 1.
    u32 count = 0;
    if (mSuite.GetFrameRepeatCount(mID, frame * mTicksPerFrame, &count) == kHostCancelled)
        return std::nullopt;
    return count;
}

HostResult HostVideoRenderer::Queue(i64 frame, const RenderRequest& request) const
{
    u32 requestID = 0;
    return mSuite.QueueAsyncVideoFrameRender(mID, frame * mTicksPerFrame, &requestID, &request,
                                             SequenceRenderSuite::kExportCaching, nullptr);
}

// The request is built from `mPlan`, not from the moved-from `plan`, because it keeps a pointer to
// the format list. This relies on `mPlan` being declared before `mRequest`.
FrameRenderer::FrameRenderer(const HostVideoRenderer& renderer, const TilebufSuite& tilebuf, RenderPlan plan,
                             std::vector<ExportFrameBuffer> buffers)
    : mVideoRenderer(renderer), mTilebufSuite(tilebuf), mPlan(std::move(plan)), mRequest(RequestFor(mPlan)),
      mPool(std::move(buffers))
{
    renderer.Completions().Attach(renderer.ID(), *this);
}

// A completion that comes later, which no booking awaits, is left to the completions to dispose of.
FrameRenderer::~FrameRenderer()
{
    // Waiting comes before detaching: a render in flight must still reach `OnFrameRendered`, or
    // the pool's pending count would never fall to zero.
    mPool.StopAndWait();
    mVideoRenderer.Completions().Detach();
}

// Once the export has stopped, the host is asked nothing further about frames.
void FrameRenderer::QueueFrameRenders(i64 currentFrame)
{
    // With 6 buffers, current frame 10 and a range ending at 14, the horizon is min(16, 14) = 14,
    // so requests start no later than frame 13.
    const i64 horizon = std::min(currentFrame + static_cast<i64>(mPool.BufferCount()), mPlan.range.end);
    while (mNextFrameToRequest < horizon && !IsStopped() && QueueNextRender()) {
    }
}

// A refused request is made again before the next frame. Only when its own frame is due does it fail the run.
bool FrameRenderer::QueueNextRender()
{
    const std::optional<u32> repeatCount = mVideoRenderer.RepeatCount(mNextFrameToRequest);
    if (!repeatCount) {
        mHostStopped = true;
        mPool.Stop();
        return false;
    }

    const FramePool::Span span = SpanOf(mNextFrameToRequest, *repeatCount);
    if (!mPool.Book(span))
        return false;

    bool accepted = false;
    // Without the cancellation, a refused request would leave a pending render that nothing
    // completes, and destruction would wait for it forever.
    const ScopeExit unbook([&] {
        if (!accepted)
            mPool.Cancel(span.frame);
    });
    const HostResult answer = mVideoRenderer.Queue(mNextFrameToRequest, mRequest);
    accepted = answer == kHostOK;
    // A picture booked at frame 20 with a count of 3 makes 23 the next request; the pool serves 21
    // and 22 from the same buffer.
    if (accepted)
        mNextFrameToRequest += span.repeatCount;
    else
        TraceError("QueueAsyncVideoFrameRender failed.", answer);
    return accepted;
}

void FrameRenderer::OnFrameRendered(HostTicks time, PixelBufferHandle rendered,
                                    const RenderCompletion* completion)
{
    // Undoes the multiplication in `Queue`, as the completion carries a time and not a frame
    // number.
    const i64 frame = time / mVideoRenderer.TicksPerFrame();
    bool filled = false;
    {
        // This scope closes before `Complete`, so the host's buffer is disposed of while the
        // renderer surely still exists.
        const OwnedPixelBuffer source(rendered, {&mTilebufSuite});
        if (!mPool.Claim(frame))
            return;
        // A return in here leaves only the lambda, so a claimed frame still gets to `Complete`,
        // with `filled` false.
        Guarded([&] {
            if (!source || Required(completion).status != 0)
                return;
            u8* destination = mPool.BufferFor(SpanOf(frame, completion->repeatCount));
            filled = destination && Convert(source.get(), destination);
        });
    }
    mPool.Complete(frame, filled);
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
        // With 400-byte rows and 3 rows, writing starts at offset 800 and goes on to 400 and 0.
        // The offset comes from `frameBytes`, since the buffer's padding lies after the last row.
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
    // With a range ending at 100, frame 98 and a count of 5 give 2. Booking and completion both
    // come through here, so the counts that `BufferFor` compares are adjusted alike.
    return {frame, std::min<i64>(std::max(repeatCount, 1u), mPlan.range.end - frame)};
}

} // namespace ZELWrapper
