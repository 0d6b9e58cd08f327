#include "platform/host/RenderThreads.h"

#include "platform/host/Suites.h"
#include "platform/pixels/PixelConverter.h"

#include <limits>

namespace Host {
namespace {

constexpr size_t kFrameAlignment = 64;

/// Throws for a frame without pixels, of an unknown format, or with rows too long to describe.
PixelBufferPtr NewFrame(const RenderJob& job, PMPixelFormat format)
{
    const u64 rowBytes = PM_RowBytes(format, job.width);
    if (rowBytes == 0 || rowBytes > std::numeric_limits<i32>::max() || job.height == 0)
        throw std::invalid_argument("no such frame can be drawn");

    PixelBufferPtr frame = NewPixelBuffer(PM_PixelFormatSize(format, job.width, job.height), kFrameAlignment);
    frame->rowBytes = static_cast<u32>(rowBytes);
    frame->pixelFormat = job.pixelFormat;
    return frame;
}

} // namespace

RenderThreads::RenderThreads(Sequence& sequence, u32 count) : mSequence(sequence)
{
    try {
        while (mThreads.size() < count) {
            mThreads.emplace_back([this] {
                while (const std::optional<RenderJob> job = WaitForJob())
                    Render(*job);
            });
        }
    } catch (...) {
        Stop();
        throw;
    }
}

RenderThreads::~RenderThreads()
{
    Stop();
}

void RenderThreads::Stop()
{
    const std::lock_guard lock(mLock);
    mStopping = true;
    mWakeUp.notify_all();
}

void RenderThreads::Queue(const RenderJob& job)
{
    {
        const std::lock_guard lock(mLock);
        mJobs.push_back(job);
        ++mPendingCount;
    }
    mWakeUp.notify_one();
}

std::optional<RenderJob> RenderThreads::WaitForJob()
{
    std::unique_lock lock(mLock);
    mWakeUp.wait(lock, [&] { return mStopping || !mJobs.empty(); });
    if (mJobs.empty())
        return std::nullopt;
    const RenderJob job = mJobs.front();
    mJobs.pop_front();
    return job;
}

void RenderThreads::Render(const RenderJob& job)
{
    PixelBufferPtr frame;
    RenderCompletion completion{};
    const HostResult result = Answer([&] {
        const PMPixelFormat format = FW::BEPixelFormatToPMPixelFormat(FW::SDKToBEPixelFormat(job.pixelFormat));
        frame = NewFrame(job, format);
        const HostResult drawn =
            mSequence.DrawFrame(job.time, {job.pixelFormat, job.width, job.height, frame->rowBytes,
                                           PM_IsOriginBottomLeft(format), frame->bytes});
        completion.repeatCount = mSequence.RepeatCount(job.time, job.ticksPerFrame).value_or(1);
        return drawn;
    });
    completion.status = static_cast<u32>(result);
    if (result != kHostOK)
        frame.reset();

    --mPendingCount;
    job.completion(job.rendererID, job.completionContext, job.time, frame.release(), &completion);
}

} // namespace Host
