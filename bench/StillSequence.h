#pragma once

#include "Checks.h"
#include "platform/host/Sequence.h"
#include "tessaro/MediaFormats.h"

namespace Bench {

/// One picture, with each frame's number stamped in the rows that the writer checks of it, and a stretch of
/// sound over and over, other in each channel, at one sample rate only. It costs as little as a sequence can,
/// since whatever it costs is added to both sides of a comparison and flatters the ratio.
class StillSequence final : public Host::Sequence {
public:
    static constexpr u32 kFramesPerSecond = 25;
    static constexpr u32 kSampleRate = 48000;
    static constexpr u32 kChannelCount = 2;
    static constexpr u32 kSamplesPerFrame = kSampleRate / kFramesPerSecond;
    /// A prime, so that hardly any chunk of a frame's sound begins where the first did.
    static constexpr u32 kSoundPeriod = 1999;

    /// The writer reads `rowsChecked` rows of each frame (see `CheckedRows`).
    StillSequence(Tessaro::FrameSize size, u32 frameCount, size_t rowsChecked);

    u32 FrameCount() const { return mFrameCount; }
    u32 FrameBytes() const { return static_cast<u32>(mPicture.size()); }
    u32 SamplesPerChannel() const { return mFrameCount * kSamplesPerFrame; }

    /// What a writer is given that takes the picture top row first, in the reverse of the host's channel order,
    /// and the sound in 16 bits. Worked out here pixel by pixel and sample by sample, without the converters.
    /// Both expectations point into the sequence.
    Expectation Converted(bool withAudio) const;
    /// What it is given when each frame is copied as the host drew it, without sound.
    Expectation Copied() const;

    Host::SequenceFormat Format() const override;
    HostResult DrawFrame(HostTicks time, const Host::Canvas& canvas) override;
    /// Refuses a block at any rate but `kSampleRate`: the writer would take it for the right sound.
    HostResult FillAudio(const Host::AudioBlock& block) override;

private:
    const Tessaro::FrameSize mSize;
    const u32 mFrameCount;
    const size_t mRowsChecked;
    std::vector<u8> mPicture;               ///< As the host stores it, bottom row first.
    std::vector<u8> mConverted;             ///< As the writer takes it.
    std::vector<f32> mSound[kChannelCount]; ///< One period of each channel.
    std::vector<u8> mSoundAs16Bits;         ///< One period, interleaved.
};

} // namespace Bench
