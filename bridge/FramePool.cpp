#include "bridge/FramePool.h"

namespace ZELWrapper {

FramePool::FramePool(std::vector<ExportFrameBuffer> buffers)
    : mBuffers(std::move(buffers)), mRing(std::make_unique<Booking[]>(mBuffers.size()))
{
}

FramePool::~FramePool()
{
    StopAndWait();
}

void FramePool::StopAndWait()
{
    std::unique_lock lock(mLock);
    mStop = true;
    mFrameReady.wait(lock, [&] { return mPendingRenders == 0; });
}

// The frames that are booked and not yet taken lie within `BufferCount` of each other, so that no two share a
// place.
FramePool::Booking& FramePool::PlaceOf(i64 frame) const
{
    const auto count = static_cast<i64>(mBuffers.size());
    return mRing[static_cast<size_t>((frame % count + count) % count)];
}

bool FramePool::IsFilled(const Booking& booking) const
{
    return booking.GetState() == State::kFilled;
}

bool FramePool::Book(Span span)
{
    if (mStop)
        return false;
    if (mBooked - mLetGo >= mBuffers.size() || PlaceOf(span.frame).GetState() != State::kFree) {
        Fail();
        return false;
    }
    Booking& place = PlaceOf(span.frame);
    place.frame.store(span.frame, std::memory_order_relaxed);
    place.span = span;
    place.pixels = mBuffers[mBooked++ % mBuffers.size()].Pixels();
    ++mPendingRenders;
    place.mark.store(Mark(++mBookings, State::kBooked), std::memory_order_release);
    return true;
}

void FramePool::Cancel(i64 frame)
{
    // A host that refused a request and rendered it all the same cannot be trusted with the next.
    Mark booked(mBookings, State::kBooked);
    if (!PlaceOf(frame).mark.compare_exchange_strong(booked, booked.With(State::kFree)))
        return Fail();
    --mBooked;
    --mPendingRenders;
}

u8* FramePool::WaitFor(i64 frame)
{
    if (mStop)
        return nullptr;
    if (mShown.framesLeft > 0 && mShown.frame == frame)
        return mShown.pixels;
    if (mBuffers.empty() || PlaceOf(frame).GetState() == State::kFree || PlaceOf(frame).span.frame != frame) {
        Fail();
        return nullptr;
    }

    Booking& place = PlaceOf(frame);
    if (!IsFilled(place)) {
        std::unique_lock lock(mLock);
        mAwaited = frame;
        mWaitTime.Start();
        mFrameReady.wait(lock, [&] { return mStop || IsFilled(place); });
        mWaitTime.Stop();
        mAwaited.reset();
    }
    return mStop ? nullptr : Take(place);
}

u8* FramePool::Take(Booking& booking)
{
    mShown = {booking.span.frame, booking.span.repeatCount, booking.pixels};
    const Mark filled = booking.mark.load(std::memory_order_relaxed);
    booking.mark.store(filled.With(State::kFree), std::memory_order_relaxed);
    return mShown.pixels;
}

void FramePool::Advance()
{
    ++mShown.frame;
    if (--mShown.framesLeft == 0)
        ++mLetGo;
}

// Claimed also once the pool has stopped, since the destruction waits for every booked render. The booking
// whose frame was read is claimed, or none: a completion that claimed a booking of another frame, even for a
// moment, would turn away the completion that the booking awaits.
bool FramePool::Claim(i64 frame)
{
    if (mBuffers.empty())
        return false;
    Booking& place = PlaceOf(frame);
    Mark booked = place.mark.load(std::memory_order_acquire);
    return booked.GetState() == State::kBooked && place.frame.load(std::memory_order_relaxed) == frame &&
           place.mark.compare_exchange_strong(booked, booked.With(State::kClaimed), std::memory_order_acquire);
}

u8* FramePool::BufferFor(Span span)
{
    if (mStop)
        return nullptr;
    const Booking& place = PlaceOf(span.frame);
    if (place.span.repeatCount != span.repeatCount) {
        Fail();
        return nullptr;
    }
    return place.pixels;
}

void FramePool::Complete(i64 frame, bool filled)
{
    if (filled) {
        Booking& place = PlaceOf(frame);
        const Mark claimed = place.mark.load(std::memory_order_relaxed);
        place.mark.store(claimed.With(State::kFilled), std::memory_order_release);
    }

    // Signalled under the lock: the exporter may destroy the pool as soon as it can take that.
    const std::lock_guard lock(mLock);
    --mPendingRenders;
    if (!mStop && !filled)
        FailLocked();
    // The exporter waits for one frame or for the end; waking it for anything else only costs time.
    if (mStop || mAwaited == frame)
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
