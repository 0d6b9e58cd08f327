#include "BareExport.h"

#include "platform/host/StandardParameters.h"

#include <cstring>
#include <stdexcept>

namespace Bench {
namespace {

using namespace Tessaro;

constexpr u32 kOnlyPass = 1;
constexpr size_t kBufferAlignment = 2048;

} // namespace

BareExport::BareExport(u32 exporterID, const StillSequence& sequence, IVPushWriter& writer, size_t bufferCount)
    : mHost{Host::StandardParameters(), exporterID}, mSequence(sequence), mWriter(writer),
      mSamples(StillSequence::kChannelCount * StillSequence::kSamplesPerFrame), mSlots(bufferCount)
{
    for (Slot& slot : mSlots)
        slot.buffer = Host::NewPixelBuffer(mSequence.FrameBytes(), kBufferAlignment);
    mRender.MakeVideoRenderer(exporterID, &mVideoRenderer, mFormat.ticksPerFrame);
    mRender.SetAsyncRenderCompletionProc(mVideoRenderer, OnRendered, this);
}

void BareExport::Run(bool withAudio)
{
    mAudio.MakeAudioRenderer(mHost.exporterID, 0, mFormat.channelType, kHostSampleInt16,
                             StillSequence::kSampleRate, &mAudioRenderer);
    mWriter.BeginPass(kOnlyPass);

    const i64 frameCount = mSequence.FrameCount();
    for (i64 frame = 0, requested = 0; frame < frameCount; ++frame) {
        while (requested < std::min(frame + std::ssize(mSlots), frameCount))
            Request(requested++);
        WaitFor(frame);
        PushFrame(frame);
        ReportProgress(frame);
        if (withAudio)
            PushAudio(frame);
        ReportProgress(frame);
    }

    mAudio.ReleaseAudioRenderer(mHost.exporterID, mAudioRenderer);
    if (mWriter.EndPass(kOnlyPass) != kOK || mFailed)
        throw std::runtime_error("the bare loop failed");
}

void BareExport::Request(i64 frame)
{
    static constexpr u32 kFormats[] = {kHostPixelBGRA, 0};
    const RenderRequest request{kFormats, std::size(kFormats), mFormat.width, mFormat.height};
    const HostTicks time = frame * mFormat.ticksPerFrame;
    u32 ignored = 0;
    mRender.GetFrameRepeatCount(mVideoRenderer, time, &ignored);
    mRender.QueueAsyncVideoFrameRender(mVideoRenderer, time, &ignored, &request,
                                       SequenceRenderSuite::kExportCaching, nullptr);
}

void BareExport::OnRendered(u32, void* context, HostTicks time, PixelBufferHandle rendered,
                            const RenderCompletion*)
{
    auto& self = *static_cast<BareExport*>(context);
    const i64 frame = time / self.mFormat.ticksPerFrame;
    self.Copy(rendered, frame);

    const std::lock_guard lock(self.mLock);
    self.SlotOf(frame).ready = true;
    if (frame == self.mAwaitedFrame)
        self.mArrived.notify_one();
}

void BareExport::Copy(PixelBufferHandle rendered, i64 frame)
{
    u32 format = 0;
    i32 rowBytes = 0;
    void* pixels = nullptr;
    mTilebuf.GetPixelFormat(rendered, &format);
    mTilebuf.GetRowBytes(rendered, &rowBytes);
    if (mTilebuf.GetPixels(rendered, TilebufSuite::kDefaultAccess, &pixels) == kHostOK)
        std::memcpy(SlotOf(frame).buffer->bytes.data(), pixels, mSequence.FrameBytes());
    else
        mFailed = true;
    mTilebuf.DisposePixelBuffer(rendered);
}

void BareExport::WaitFor(i64 frame)
{
    std::unique_lock lock(mLock);
    mAwaitedFrame = frame;
    mArrived.wait(lock, [&] { return std::exchange(SlotOf(frame).ready, false); });
}

void BareExport::PushFrame(i64 frame)
{
    void* pixels = SlotOf(frame).buffer->bytes.data();
    u32 size = mSequence.FrameBytes();
    auto rowBytes = static_cast<i32>(size / mFormat.height);
    const auto time = TessTimeCode::Count(frame);
    if (mWriter.PushData(kVideoStream, 0, &pixels, &size, &rowBytes, &time, 0) != kOK)
        mFailed = true;
}

void BareExport::PushAudio(i64 frame)
{
    constexpr u32 kCount = StillSequence::kSamplesPerFrame;
    f32* channels[StillSequence::kChannelCount] = {mSamples.data(), mSamples.data() + kCount};
    if (mAudio.GetAudio(mAudioRenderer, kCount, channels, true) != kHostOK)
        mFailed = true;

    void* samples = mSamples.data();
    u32 size = kCount * StillSequence::kChannelCount * sizeof(u16);
    i32 rowBytes = 0;
    const auto time = TessTimeCode::At(frame * kCount, StillSequence::kSampleRate);
    mWriter.PushData(kAudioStream, 0, &samples, &size, &rowBytes, &time, 0);
}

void BareExport::ReportProgress(i64 frame) const
{
    mProgress.UpdateProgressFraction(mHost.exporterID,
                                     static_cast<f32>(frame) / static_cast<f32>(mSequence.FrameCount()));
}

} // namespace Bench
