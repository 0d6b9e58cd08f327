#include "bridge/FramePool.h"

namespace ZELWrapper {

FramePool::FramePool(std::vector<ExportFrameBuffer> buffers) : mBuffers(std::move(buffers))
{
    for (const ExportFrameBuffer& buffer : mBuffers)
        mFreeBuffers.push_back(buffer.Pixels());
}

FramePool::~FramePool()
{
    std::unique_lock lock(mLock);
    mStop = true;
    mFrameReady.wait(lock, [&] { return mPendingRenders == 0; });
}

bool FramePool::Book(Span span)
{
    const std::lock_guard lock(mLock);
    if (!mStop && mFreeBuffers.empty())
        FailLocked();
    if (mStop)
        return false;
    mFrameMap.emplace(span.frame, RenderedFrame{mFreeBuffers.front(), span.repeatCount});
    mFreeBuffers.pop_front();
    ++mPendingRenders;
    return true;
}

void FramePool::Cancel(i64 frame)
{
    const std::lock_guard lock(mLock);
    --mPendingRenders;
    mFreeBuffers.push_front(mFrameMap.extract(frame).mapped().pixels);
}

u8* FramePool::WaitFor(i64 frame)
{
    std::unique_lock lock(mLock);
    const auto booked = mFrameMap.find(frame);
    if (!mStop && booked == mFrameMap.end())
        FailLocked();

    mWaitTime.Start();
    mFrameReady.wait(lock, [&] { return mStop || booked->second.ready; });
    mWaitTime.Stop();
    return mStop ? nullptr : booked->second.pixels;
}

void FramePool::Advance()
{
    const std::lock_guard lock(mLock);
    auto shown = mFrameMap.extract(mFrameMap.begin());
    if (--shown.mapped().repeatCount == 0) {
        mFreeBuffers.push_back(shown.mapped().pixels);
    } else {
        ++shown.key();
        mFrameMap.insert(std::move(shown));
    }
}

u8* FramePool::Claim(Span span)
{
    const std::lock_guard lock(mLock);
    const auto booked = mFrameMap.find(span.frame);
    if (!mStop && (booked == mFrameMap.end() || booked->second.repeatCount != span.repeatCount))
        FailLocked();
    return mStop ? nullptr : booked->second.pixels;
}

void FramePool::Complete(i64 frame, bool filled)
{
    // Signalled under the lock: the exporter may destroy the pool as soon as it can take that.
    const std::lock_guard lock(mLock);
    --mPendingRenders;
    if (!mStop && !filled)
        FailLocked();
    if (!mStop)
        mFrameMap.at(frame).ready = true;
    // The exporter waits for the earliest picture or for the end; waking it for anything else only costs time.
    if (mStop || frame == mFrameMap.begin()->first)
        mFrameReady.notify_one();
}

void FramePool::Stop()
{
    const std::lock_guard lock(mLock);
    mStop = true;
    mFrameReady.notify_one();
}

void FramePool::Fail()
{
    const std::lock_guard lock(mLock);
    FailLocked();
}

bool FramePool::HasFailed() const
{
    const std::lock_guard lock(mLock);
    return mAsyncError;
}

void FramePool::FailLocked()
{
    mAsyncError = mStop = true;
    mFrameReady.notify_one();
}

} // namespace ZELWrapper
