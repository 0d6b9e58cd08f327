#pragma once

#include "bridge/ExportStopwatch.h"
#include "bridge/FrameBuffers.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ZELWrapper {

/// Where the exporter thread and the host's render threads meet.
///
/// The exporter books a buffer for each render that it requests, and takes the frames in order; a render thread
/// fills the buffer that was booked for its frame. A picture that several frames show is one booking with a
/// count. The first failure stops the pool for good and wakes the exporter.
///
/// The bookings lie in a ring indexed by their first frame, and the buffers are handed out in turn, since
/// pictures are shown, and so let go of, in the order in which they were booked. A frame costs no allocation
/// and no search; a render thread takes the lock once, after its conversion, and the exporter only when it
/// must wait.
class FramePool {
public:
    /// Frames from `frame` on that all show one picture.
    struct Span {
        i64 frame;
        i64 repeatCount;
    };

    explicit FramePool(std::vector<ExportFrameBuffer> buffers);
    /// Stops, and waits until every booked render has completed.
    ~FramePool();
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;

    size_t BufferCount() const { return mBuffers.size(); }

    // The exporter thread.

    /// Books before the request is made, since the completion may come first. False when the pool has stopped,
    /// or fails because no buffer or place is free: the caller books no further than `BufferCount` frames
    /// ahead of the frame that it waits for.
    bool Book(Span span);
    /// Takes back the last booking, that of a request that the host refused.
    void Cancel(i64 frame);
    /// Waits for the picture of `frame`, which stays valid until `Advance`. Null when the pool has stopped, or
    /// fails because nothing that is booked could bring the frame.
    u8* WaitFor(i64 frame);
    /// Moves past the frame last waited for; after a picture's last frame its buffer is free again.
    void Advance();

    // The render threads.

    /// The first thing that a completion does, rendered or failed: whether `frame` has a booking outstanding,
    /// booked and neither cancelled nor completed. Only a completion that has one goes on to `Complete`; any
    /// other, such as that of a request which the host refused and delivered all the same, merely lets go of
    /// its picture, and changes neither the renders in flight nor the outcome. A completion names no request:
    /// the first to come for a booked frame takes the booking, and the one that the booking awaited is then the
    /// other.
    bool Claim(i64 frame);
    /// The buffer to fill for the frame just claimed. Null when the pool has stopped, or fails because `span`
    /// is not what was booked.
    u8* BufferFor(Span span);
    /// The last thing that a completion does: once it returns, the pool may be gone. `filled` only after
    /// `BufferFor` gave a buffer.
    void Complete(i64 frame, bool filled);

    // Either.

    /// Ends the export without an error.
    void Stop();
    /// Stops, and waits until every booked render has completed, as the destruction does.
    void StopAndWait();
    void Fail();
    bool HasFailed() const;

private:
    /// A place in the ring passes from the exporter to a render thread and back: booked by the one, claimed
    /// and filled by the other, taken by the one. Only its owner of the moment touches the rest of it.
    enum class State : u64 { kFree, kBooked, kClaimed, kFilled };

    /// A state, and the booking that it is of: the exporter numbers its bookings, so that a render thread that
    /// has read the frame of one booking can claim that booking and no later one.
    class Mark {
    public:
        constexpr Mark(u64 booking, State state) : mWord(booking << kStateBits | static_cast<u64>(state)) {}

        State GetState() const { return static_cast<State>(mWord & ((u64{1} << kStateBits) - 1)); }
        /// The same booking in another state.
        Mark With(State state) const { return {mWord >> kStateBits, state}; }

    private:
        static constexpr u32 kStateBits = 2;
        u64 mWord;
    };

    /// Each on a cache line of its own, since render threads fill neighbouring places at once.
    struct alignas(64) Booking {
        std::atomic<Mark> mark{Mark(0, State::kFree)};
        /// The frame of the last booking, for a render thread to read before the place is its own.
        std::atomic<i64> frame = 0;
        Span span{};
        u8* pixels = nullptr;

        State GetState() const { return mark.load(std::memory_order_acquire).GetState(); }
    };
    static_assert(std::atomic<Mark>::is_always_lock_free);

    /// The picture that the exporter shows, once it has taken it out of the ring.
    struct Shown {
        i64 frame = 0; ///< The next frame that it serves.
        i64 framesLeft = 0;
        u8* pixels = nullptr;
    };

    Booking& PlaceOf(i64 frame) const;
    bool IsFilled(const Booking& booking) const;
    u8* Take(Booking& booking);
    void FailLocked();

    const std::vector<ExportFrameBuffer> mBuffers;
    const std::unique_ptr<Booking[]> mRing;
    ExportStopwatch mWaitTime; ///< Around each wait that the exporter cannot do without.

    // The exporter's alone.
    u64 mBooked = 0;   ///< Bookings made and not cancelled; the next takes the buffer after the last one's.
    u64 mBookings = 0; ///< Bookings ever made, cancelled or not: the number of the last.
    u64 mLetGo = 0;    ///< Pictures whose buffers are free again.
    Shown mShown;

    // Set under the lock, read without it.
    std::atomic<bool> mStop = false;

    mutable std::mutex mLock;
    std::condition_variable mFrameReady;
    // A render thread lowers it under the lock, for the destructor's sake.
    std::atomic<u32> mPendingRenders = 0;
    std::optional<i64> mAwaited; ///< The frame that the exporter sleeps for.
    bool mAsyncError = false;
};

} // namespace ZELWrapper
