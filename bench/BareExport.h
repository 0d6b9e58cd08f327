#pragma once

#include "StillSequence.h"
#include "platform/host/PixelBuffers.h"
#include "tessaro/Writer.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/support/HostConnection.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Bench {

/// What the library is measured against: the same calls to the host and the writer, on the same threads, with
/// nothing between them but one `memcpy` of each frame. It converts no pixel and no sample, and does not look
/// at the disk's free space.
class BareExport {
public:
    BareExport(u32 exporterID, const StillSequence& sequence, Tessaro::IVPushWriter& writer,
               size_t bufferCount);

    /// Throws when a frame did not arrive or the writer was not content.
    void Run(bool withAudio);

private:
    struct Slot {
        Host::PixelBufferPtr buffer;
        bool ready = false;
    };

    static void OnRendered(u32, void* context, HostTicks time, PixelBufferHandle rendered,
                           const RenderCompletion*);

    Slot& SlotOf(i64 frame) { return mSlots[static_cast<size_t>(frame) % mSlots.size()]; }
    void Request(i64 frame);
    void Copy(PixelBufferHandle rendered, i64 frame);
    void WaitFor(i64 frame);
    void PushFrame(i64 frame);
    void PushAudio(i64 frame);
    void ReportProgress(i64 frame) const;

    const ZELWrapper::HostConnection mHost;
    const SequenceRenderSuite& mRender = mHost.AcquireSuite<SequenceRenderSuite>();
    const SequenceAudioSuite& mAudio = mHost.AcquireSuite<SequenceAudioSuite>();
    const TilebufSuite& mTilebuf = mHost.AcquireSuite<TilebufSuite>();
    const ExportProgressSuite& mProgress = mHost.AcquireSuite<ExportProgressSuite>();

    const StillSequence& mSequence;
    const Host::SequenceFormat mFormat = mSequence.Format();
    Tessaro::IVPushWriter& mWriter;
    u32 mVideoRenderer = 0;
    u32 mAudioRenderer = 0;
    std::vector<f32> mSamples;

    std::mutex mLock;
    std::condition_variable mArrived;
    std::vector<Slot> mSlots;
    i64 mAwaitedFrame = 0;
    std::atomic<bool> mFailed = false;
};

} // namespace Bench
