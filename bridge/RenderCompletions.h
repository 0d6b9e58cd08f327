// Where the host delivers the frames that an exporter's runs ask it to render.
#pragma once

#include "tessaro/host/RenderSuites.h"

#include <condition_variable>
#include <mutex>

namespace ZELWrapper {

class FrameRenderer;

/// The context of every video renderer that an exporter's runs make. The host's suite has no way to end a
/// renderer, so its completions may come as long as the exporter is open: this lives as long as the exporter
/// instance.
///
/// A completion goes on to the `FrameRenderer` attached for its renderer. Any other, be it of an earlier run or
/// one that comes after its run has returned, is disposed of and touches nothing of any run.
class RenderCompletions {
public:
    RenderCompletions() = default;
    /// Waits for a completion that is being routed.
    ~RenderCompletions();
    RenderCompletions(const RenderCompletions&) = delete;
    RenderCompletions& operator=(const RenderCompletions&) = delete;

    /// Asks the host to deliver the renders of `rendererID` here, as pixel buffers of `tilebuf`. False when it
    /// will not.
    bool Listen(const SequenceRenderSuite& suite, u32 rendererID, const TilebufSuite& tilebuf);

    /// From now on the completions of `rendererID` go to `frames`, until `Detach`.
    void Attach(u32 rendererID, FrameRenderer& frames);
    /// From now on no completion goes to the frames attached; waits for those on their way there.
    void Detach();

private:
    /// Where one completion goes: to `frames`, or, without, only to `tilebuf` to be disposed of.
    struct Route {
        FrameRenderer* frames;
        const TilebufSuite* tilebuf;
    };

    static void AsyncRenderCompletionProc(u32 rendererID, void* context, HostTicks time,
                                          PixelBufferHandle frame, const RenderCompletion* completion);
    Route Enter(u32 rendererID);
    void Leave();

    std::mutex mLock;
    std::condition_variable mLeft;
    const TilebufSuite* mTilebuf = nullptr; ///< Of the latest run; the host's, so valid after it.
    FrameRenderer* mFrames = nullptr;
    u32 mRendererID = 0;
    u32 mDelivering = 0; ///< Completions on their way to `mFrames`.
};

} // namespace ZELWrapper
