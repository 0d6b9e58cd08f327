/*
 * Exports a sequence through the host and the writer, using a ring of frame buffers. The
 * constructor sizes the buffers and registers OnRendered; Run then keeps at most one request
 * outstanding for each slot, waits for the frames in order and pushes them. OnRendered fills the
 * slot that SlotOf gives for its frame and marks it ready under mLock, which hands it over to
 * WaitFor. Failed calls in Run throw through Require, while a failure in the callback is kept in
 * mFailed until Run has ended the pass.
 */
#include "BareExport.h"

#include "bridge/PixelFormats.h"
#include "bridge/Utilities/AudioExportHandler/Inc/AudioConversion.h"
#include "platform/foundation/Folder.h"
#include "platform/host/StandardParameters.h"
#include "tessaro/FourCCs.h"
#include "tessaro/MediaFormats.h"

#include <stdexcept>

namespace Bench {
namespace {

using namespace Tessaro;

constexpr u32 kOnlyPass = 1;
constexpr size_t kBufferAlignment = 2048;
constexpr u32 kPushesPerFreeSpaceQuery = 5;
constexpr u64 kLeastFreeBytes = 5 << 20;
constexpr u32 kChannelOrder[StillSequence::kChannelCount] = {0, 1};

// Callers compare with the exact success code, so a warning from the writer ends the run just as
// an error does.
void Require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(std::string("the bare loop failed: ") + what);
}

} // namespace

// Members are initialised in the order the header declares them, so mFormat, mTarget and mSamples
// must stay ahead of the members computed from them. The buffer count must be at least 1, since
// SlotOf takes a remainder by it.
BareExport::BareExport(u32 exporterID, const StillSequence& sequence, IVPushWriter& writer, size_t bufferCount,
                       Work work)
    : mHost{Host::StandardParameters(), exporterID}, mSequence(sequence), mWriter(writer),
      mWork(std::move(work)),
      mTarget(ZELWrapper::ChooseConvertPixelFormat(kPixelARGB, FourCC("none"), false, mFormat.height)),
      mRowBytes(static_cast<u32>(PM_PixelFormatSize(mTarget, mFormat.width, 1))),
      mSamples(size_t{StillSequence::kChannelCount} * StillSequence::kSamplesPerFrame),
      mConvertedSamples(mSamples.size() * ZELWrapper::AudioSampleTypeToBytes(kHostSampleInt16)),
      mSlots(bufferCount)
{
    for (Slot& slot : mSlots)
        slot.buffer = Host::NewPixelBuffer(mSequence.FrameBytes(), kBufferAlignment);
    mRender.MakeVideoRenderer(exporterID, &mVideoRenderer, mFormat.ticksPerFrame);
    // The callback gets this object as a plain pointer, so the object must stay at its address
    // while renders are outstanding.
    mRender.SetAsyncRenderCompletionProc(mVideoRenderer, OnRendered, this);
}

void BareExport::Run()
{
    if (mWork.withAudio)
        mAudio.MakeAudioRenderer(mHost.exporterID, 0, mFormat.channelType, kHostSampleInt16,
                                 StillSequence::kSampleRate, &mAudioRenderer);
    Require(mWriter.BeginPass(kOnlyPass) == kOK, "BeginPass");
    mPushCount = 0;

    const i64 frameCount = mSequence.FrameCount();
    for (i64 frame = 0, requested = 0; frame < frameCount; ++frame) {
        // A frame shares its slot with the one a whole ring earlier, so it is requested only once
        // that one has been pushed. With 3 slots, frame 0 requests 0, 1 and 2, and frame 1
        // requests 3, which reuses slot 0.
        while (requested < std::min(frame + std::ssize(mSlots), frameCount))
            Request(requested++);
        WaitFor(frame);
        PushFrame(frame);
        ReportProgress(frame);
        if (mWork.withAudio)
            PushAudio(frame);
        ReportProgress(frame);
    }

    if (mWork.withAudio)
        mAudio.ReleaseAudioRenderer(mHost.exporterID, mAudioRenderer);
    Require(mWriter.EndPass(kOnlyPass) == kOK, "EndPass");
    // Each frame has been waited for by now, and OnRendered sets mFailed before it marks a slot
    // ready, so no failure can still be on its way.
    Require(!mFailed, "a render");
}

void BareExport::Request(i64 frame)
{
    static constexpr u32 kFormats[] = {kHostPixelBGRA, 0};
    const RenderRequest request{kFormats, std::size(kFormats), mFormat.width, mFormat.height};
    const HostTicks time = frame * mFormat.ticksPerFrame;
    u32 repeatCount = 0;
    u32 requestID = 0;
    Require(mRender.GetFrameRepeatCount(mVideoRenderer, time, &repeatCount) == kHostOK, "GetFrameRepeatCount");
    Require(mRender.QueueAsyncVideoFrameRender(mVideoRenderer, time, &requestID, &request,
                                               SequenceRenderSuite::kExportCaching, nullptr) == kHostOK,
            "QueueAsyncVideoFrameRender");
}

void BareExport::OnRendered(u32, void* context, HostTicks time, PixelBufferHandle rendered,
                            const RenderCompletion* completion)
{
    auto& self = *static_cast<BareExport*>(context);
    // Undoes the multiplication in Request, so completions are matched by time and may come in any
    // order.
    const i64 frame = time / self.mFormat.ticksPerFrame;
    if (!rendered || completion->status != kHostOK ||
        !self.Fill(rendered, self.SlotOf(frame).buffer->bytes.data()))
        self.mFailed = true;
    if (rendered)
        self.mTilebuf.DisposePixelBuffer(rendered);

    // The slot is marked even after a failure, or WaitFor would never return. It is filled before
    // the lock is taken, so that conversions do not hold each other up.
    const std::lock_guard lock(self.mLock);
    self.SlotOf(frame).ready = true;
    if (frame == self.mAwaitedFrame)
        self.mArrived.notify_one();
}

// Converted as the library converts, bottom row last where the format starts with its bottom row.
bool BareExport::Fill(PixelBufferHandle rendered, u8* destination) const
{
    u32 format = 0;
    i32 rowBytes = 0;
    void* pixels = nullptr;
    if (mTilebuf.GetPixelFormat(rendered, &format) != kHostOK ||
        mTilebuf.GetRowBytes(rendered, &rowBytes) != kHostOK ||
        mTilebuf.GetPixels(rendered, TilebufSuite::kDefaultAccess, &pixels) != kHostOK || !pixels)
        return false;
    if (mWork.copy) {
        mWork.copy(destination, pixels, mSequence.FrameBytes());
        return true;
    }

    auto destinationRowBytes = static_cast<i32>(mRowBytes);
    // With 16 rows of 64 bytes, the destination moves on by 960 bytes and the step becomes -64, so
    // the first row converted lands in the last 64 bytes.
    if (PM_IsOriginBottomLeft(mTarget)) {
        destination += size_t{mRowBytes} * (mFormat.height - 1);
        destinationRowBytes = -destinationRowBytes;
    }
    return PM_Convert(pixels, rowBytes, FW::BEPixelFormatToPMPixelFormat(FW::SDKToBEPixelFormat(format)),
                      destination, destinationRowBytes, mTarget, mFormat.width, mFormat.height,
                      kPMBestQuality) == 0;
}

void BareExport::WaitFor(i64 frame)
{
    std::unique_lock lock(mLock);
    mAwaitedFrame = frame;
    // The exchange clears the flag as it takes it, so that the slot does not look ready when its
    // next frame is awaited. A render that finished early is seen at once, without a notification.
    mArrived.wait(lock, [&] { return std::exchange(SlotOf(frame).ready, false); });
}

void BareExport::PushFrame(i64 frame)
{
    Push(kVideoStream, SlotOf(frame).buffer->bytes.data(), mSequence.FrameBytes(), TessTimeCode::Count(frame));
}

void BareExport::PushAudio(i64 frame)
{
    constexpr u32 kCount = StillSequence::kSamplesPerFrame;
    f32* channels[StillSequence::kChannelCount] = {mSamples.data(), mSamples.data() + kCount};
    Require(mAudio.GetAudio(mAudioRenderer, kCount, channels, true) == kHostOK, "GetAudio");
    ZELWrapper::ConvertAudioSamples(kCount, kHostSampleInt16, kChannelOrder, channels,
                                    mConvertedSamples.data());
    Push(kAudioStream, mConvertedSamples.data(), static_cast<u32>(mConvertedSamples.size()),
         TessTimeCode::At(frame * kCount, StillSequence::kSampleRate).value());
}

void BareExport::Push(u32 streamKind, void* buffer, u32 size, const TessTimeCode& time)
{
    // Pictures and sound share the count: with sound, the sixth push is the sound of frame 2, and
    // it is the second to ask.
    if (mPushCount++ % kPushesPerFreeSpaceQuery == 0)
        CheckFreeSpace();
    i32 rowBytes = streamKind == kVideoStream ? static_cast<i32>(mRowBytes) : 0;
    Require(mWriter.PushData(streamKind, 0, &buffer, &size, &rowBytes, &time, 0) == kOK, "PushData");
}

void BareExport::CheckFreeSpace() const
{
    VRESULT error = kOK;
    const u64 freeBytes = FileUtils::Folder::GetFreeSpaceOnDisk(mWork.outputFolder, &error);
    Require(error == kOK && freeBytes >= kLeastFreeBytes, "the output folder's free space");
}

void BareExport::ReportProgress(i64 frame)
{
    const HostResult answer = mProgress.UpdateProgressFraction(
        mHost.exporterID, static_cast<f32>(frame) / static_cast<f32>(mSequence.FrameCount()));
    Require(answer == kHostOK, "UpdateProgressFraction");
}

} // namespace Bench
