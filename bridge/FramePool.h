#pragma once

#include "bridge/ExportStopwatch.h"
#include "bridge/FrameBuffers.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace ZELWrapper {

/// Where the exporter thread and the host's render threads meet.
///
/// The exporter books a buffer for each render that it requests, and takes the frames in order; a render thread
/// fills the buffer that was booked for its frame. A picture that several frames show is one booking with a
/// count. The first failure stops the pool for good and wakes the exporter.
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

    size_t BufferCount() const { return mBuffers.size(); }

    // The exporter thread.

    /// Books before the request is made, since the completion may come first. False when the pool has stopped.
    bool Book(Span span);
    /// Takes back the booking of a request that the host refused.
    void Cancel(i64 frame);
    /// Waits for the picture of `frame`, which stays valid until `Advance`. Null when the pool has stopped, or
    /// fails because nothing that is booked could bring the frame.
    u8* WaitFor(i64 frame);
    /// Moves past the frame last waited for; after a picture's last frame its buffer is free again.
    void Advance();

    // The render threads.

    /// The buffer to fill. Null when the pool has stopped, or fails because `span` is not what was booked.
    u8* Claim(Span span);
    /// The last thing that a completion does: once it returns, the pool may be gone.
    void Complete(i64 frame, bool filled);

    // Either.

    /// Ends the export without an error.
    void Stop();
    void Fail();
    bool HasFailed() const;

private:
    struct RenderedFrame {
        u8* pixels;
        i64 repeatCount;
        bool ready = false;
    };

    void FailLocked();

    const std::vector<ExportFrameBuffer> mBuffers;
    ExportStopwatch mWaitTime;

    mutable std::mutex mLock;
    std::condition_variable mFrameReady;
    std::deque<u8*> mFreeBuffers;
    std::map<i64, RenderedFrame> mFrameMap; ///< By the next frame that each picture serves.
    u32 mPendingRenders = 0;
    bool mStop = false;
    bool mAsyncError = false;
};

} // namespace ZELWrapper
