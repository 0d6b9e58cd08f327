/*
 * Backs the suite through which an exporter makes renderers and asks for frames. Making one stores
 * the ticks per frame and the sequence's pixel formats under an id. A completion procedure must be
 * set before a request is accepted. A request is then turned into a self-contained job for the
 * exporter's render threads, and the caller does not wait for the drawing.
 */
#include "platform/host/VideoRenderer.h"

#include "platform/host/ExporterState.h"
#include "platform/host/RenderThreads.h"
#include "platform/host/Suites.h"

namespace Host {
namespace {

u32 ChoosePixelFormat(const RenderRequest& request, const std::vector<u32>& drawable)
{
    const std::span wanted(request.pixelFormats, request.pixelFormatCount);
    // The request's order decides, not the sequence's: wanting A then B from a sequence that lists
    // B then A gives A. Without a match the sequence's first format is used, and an empty list
    // makes `at` throw, which `Entry` turns into `kHostFailed`.
    const auto choice = std::ranges::find_first_of(wanted, drawable);
    return choice != wanted.end() ? *choice : drawable.at(0);
}

void MakeVideoRenderer(u32 exporterID, u32* rendererID, HostTicks ticksPerFrame)
{
    ExporterState& exporter = ExporterState::WithID(exporterID);
    *rendererID =
        sVideoRenderers.Add(exporterID, {exporter, ticksPerFrame, exporter.GetSequence().PixelFormats()});
}

HostResult QueueAsyncVideoFrameRender(u32 rendererID, HostTicks time, u32* requestID,
                                      const RenderRequest* request, u32 /*caching*/, void* /*reserved*/)
{
    VideoRenderer& renderer = sVideoRenderers.At(rendererID);
    if (!renderer.completion)
        return kHostFailed;

    *requestID = ++renderer.lastRequestID;
    // The request's id is written before this, since a render thread may complete the job before
    // this function returns.
    renderer.exporter.GetRenderThreads().Queue({
        .time = time,
        .ticksPerFrame = renderer.ticksPerFrame,
        .pixelFormat = ChoosePixelFormat(*request, renderer.pixelFormats),
        .width = request->width,
        .height = request->height,
        .rendererID = rendererID,
        .completion = renderer.completion,
        .completionContext = renderer.completionContext,
    });
    return kHostOK;
}

void SetAsyncRenderCompletionProc(u32 rendererID, RenderCompletionProc proc, void* context)
{
    VideoRenderer& renderer = sVideoRenderers.At(rendererID);
    // Jobs already queued hold copies of the earlier pair, so a change reaches later requests
    // only.
    renderer.completion = proc;
    renderer.completionContext = context;
}

HostResult GetFrameRepeatCount(u32 rendererID, HostTicks time, u32* count)
{
    const VideoRenderer& renderer = sVideoRenderers.At(rendererID);
    const std::optional<u32> repeats =
        renderer.exporter.GetSequence().RepeatCount(time, renderer.ticksPerFrame);
    // No answer from the sequence counts as a cancellation, and `count` is left unwritten.
    if (!repeats)
        return kHostCancelled;
    *count = *repeats;
    return kHostOK;
}

} // namespace

const SequenceRenderSuite kSequenceRenderSuite{
    .MakeVideoRenderer = Entry<MakeVideoRenderer>,
    .QueueAsyncVideoFrameRender = Entry<QueueAsyncVideoFrameRender>,
    .SetAsyncRenderCompletionProc = Entry<SetAsyncRenderCompletionProc>,
    .GetFrameRepeatCount = Entry<GetFrameRepeatCount>,
};

} // namespace Host
