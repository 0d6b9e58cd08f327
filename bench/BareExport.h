#pragma once

#include "Copies.h"
#include "StillSequence.h"
#include "platform/host/PixelBuffers.h"
#include "platform/pixels/PixelConverter.h"
#include "tessaro/Writer.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/support/HostConnection.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace Bench {

/// What the library is measured against: an export without the library, on the same threads, that makes the
/// same calls to the host and the writer in the same order.
///
/// Converting, it does all the work that the library does besides: each frame converted into the writer's
/// format by the same routine, the sound converted into 16 bits by the same routine and pushed at its true
/// size, the free space of the output folder asked for on the 1st, 6th, 11th ... push, and every answer
/// checked. Copying, it only copies each frame as the host drew it, without sound.
class BareExport {
public:
    struct Work {
        CopyProc copy = nullptr; ///< Null to convert.
        bool withAudio = false;
        std::filesystem::path outputFolder;
    };

    BareExport(u32 exporterID, const StillSequence& sequence, Tessaro::IVPushWriter& writer, size_t bufferCount,
               Work work);

    /// Throws when a frame did not arrive, a call failed or the writer was not content.
    void Run();

private:
    struct Slot {
        Host::PixelBufferPtr buffer;
        bool ready = false;
    };

    static void OnRendered(u32, void* context, HostTicks time, PixelBufferHandle rendered,
                           const RenderCompletion* completion);

    Slot& SlotOf(i64 frame) { return mSlots[static_cast<size_t>(frame) % mSlots.size()]; }
    void Request(i64 frame);
    bool Fill(PixelBufferHandle rendered, u8* destination) const;
    void WaitFor(i64 frame);
    void PushFrame(i64 frame);
    void PushAudio(i64 frame);
    void Push(u32 streamKind, void* buffer, u32 size, const Tessaro::TessTimeCode& time);
    void CheckFreeSpace() const;
    void ReportProgress(i64 frame);

    const ZELWrapper::HostConnection mHost;
    const SequenceRenderSuite& mRender = mHost.AcquireSuite<SequenceRenderSuite>();
    const SequenceAudioSuite& mAudio = mHost.AcquireSuite<SequenceAudioSuite>();
    const TilebufSuite& mTilebuf = mHost.AcquireSuite<TilebufSuite>();
    const ExportProgressSuite& mProgress = mHost.AcquireSuite<ExportProgressSuite>();

    const StillSequence& mSequence;
    const Host::SequenceFormat mFormat = mSequence.Format();
    Tessaro::IVPushWriter& mWriter;
    const Work mWork;
    const PMPixelFormat mTarget;
    const u32 mRowBytes;
    u32 mVideoRenderer = 0;
    u32 mAudioRenderer = 0;
    u32 mPushCount = 0;

    std::vector<f32> mSamples;
    std::vector<u8> mConvertedSamples;

    std::mutex mLock;
    std::condition_variable mArrived;
    std::vector<Slot> mSlots;
    i64 mAwaitedFrame = 0;
    std::atomic<bool> mFailed = false;
};

} // namespace Bench
