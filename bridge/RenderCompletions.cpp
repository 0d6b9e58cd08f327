#include "bridge/RenderCompletions.h"

#include "bridge/FrameRenderer.h"
#include "tessaro/support/ScopeExit.h"

namespace ZELWrapper {

using namespace Tessaro;

RenderCompletions::~RenderCompletions()
{
    std::unique_lock lock(mLock);
    mLeft.wait(lock, [&] { return mDelivering == 0; });
}

// The tilebuf suite is known before the host can deliver anything here.
bool RenderCompletions::Listen(const SequenceRenderSuite& suite, u32 rendererID, const TilebufSuite& tilebuf)
{
    {
        const std::lock_guard lock(mLock);
        mTilebuf = &tilebuf;
    }
    return suite.SetAsyncRenderCompletionProc(rendererID, AsyncRenderCompletionProc, this) == kHostOK;
}

void RenderCompletions::Attach(u32 rendererID, FrameRenderer& frames)
{
    const std::lock_guard lock(mLock);
    mFrames = &frames;
    mRendererID = rendererID;
}

void RenderCompletions::Detach()
{
    std::unique_lock lock(mLock);
    mFrames = nullptr;
    mLeft.wait(lock, [&] { return mDelivering == 0; });
}

// The lock is held only to find the way, never while a frame is converted.
void RenderCompletions::AsyncRenderCompletionProc(u32 rendererID, void* context, HostTicks time,
                                                  PixelBufferHandle frame, const RenderCompletion* completion)
{
    RenderCompletions& completions = *static_cast<RenderCompletions*>(context);
    const Route route = completions.Enter(rendererID);
    if (!route.frames) {
        const OwnedPixelBuffer stray(frame, {route.tilebuf});
        return;
    }
    const ScopeExit leave([&] { completions.Leave(); });
    route.frames->OnFrameRendered(time, frame, completion);
}

RenderCompletions::Route RenderCompletions::Enter(u32 rendererID)
{
    const std::lock_guard lock(mLock);
    if (!mFrames || rendererID != mRendererID)
        return {nullptr, mTilebuf};
    ++mDelivering;
    return {mFrames, mTilebuf};
}

void RenderCompletions::Leave()
{
    const std::lock_guard lock(mLock);
    if (--mDelivering == 0)
        mLeft.notify_all();
}

} // namespace ZELWrapper
