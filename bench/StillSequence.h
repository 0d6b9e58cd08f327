#pragma once

#include "platform/host/Sequence.h"
#include "tessaro/MediaFormats.h"

namespace Bench {

/// One picture and one stretch of sound, over and over. It costs as little as a sequence can, since whatever it
/// costs is added to both sides of a comparison and flatters the ratio.
class StillSequence final : public Host::Sequence {
public:
    static constexpr u32 kFramesPerSecond = 25;
    static constexpr u32 kSampleRate = 48000;
    static constexpr u32 kChannelCount = 2;
    static constexpr u32 kSamplesPerFrame = kSampleRate / kFramesPerSecond;

    StillSequence(Tessaro::FrameSize size, u32 frameCount);

    u32 FrameCount() const { return mFrameCount; }
    u32 FrameBytes() const { return static_cast<u32>(mPicture.size()); }

    Host::SequenceFormat Format() const override;
    HostResult DrawFrame(HostTicks time, const Host::Canvas& canvas) override;
    HostResult FillAudio(const Host::AudioBlock& block) override;

private:
    const Tessaro::FrameSize mSize;
    const u32 mFrameCount;
    std::vector<u8> mPicture;
    std::vector<f32> mSound;
};

} // namespace Bench
