#pragma once

#include "platform/host/PixelBuffers.h"
#include "platform/host/Sequence.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Host {

struct RenderJob {
    HostTicks time;
    HostTicks ticksPerFrame;
    u32 pixelFormat;
    u32 width;
    u32 height;
    u32 rendererID;
    RenderCompletionProc completion;
    void* completionContext;
};

/// Draws a sequence's frames, as many at once as there are threads. Each is completed by the thread that drew
/// it as soon as it is done, so a quick frame overtakes a slow one.
class RenderThreads {
public:
    RenderThreads(Sequence& sequence, u32 count);
    /// Completes every job first.
    ~RenderThreads();

    void Queue(const RenderJob& job);

    /// The jobs whose completion has not been called yet.
    size_t PendingCount() const { return mPendingCount; }

private:
    void Stop();
    std::optional<RenderJob> WaitForJob();
    void Render(const RenderJob& job);

    Sequence& mSequence;
    std::atomic<size_t> mPendingCount = 0;

    std::mutex mLock;
    std::condition_variable mWakeUp;
    std::deque<RenderJob> mJobs;
    bool mStopping = false;

    std::vector<std::jthread> mThreads; ///< Last, so that they are joined before the rest goes.
};

} // namespace Host
