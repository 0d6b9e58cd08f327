#include "StillSequence.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Bench {
namespace {

constexpr size_t kPixelBytes = 4;
constexpr size_t kBytesToRecognise = 64;
constexpr HostTicks kTicksPerFrame = kHostTicksPerSecond / StillSequence::kFramesPerSecond;

} // namespace

StillSequence::StillSequence(Tessaro::FrameSize size, u32 frameCount)
    : mSize(size), mFrameCount(frameCount), mPicture(kPixelBytes * size.width * size.height),
      mSound(kSamplesPerFrame)
{
    std::minstd_rand noise;
    std::ranges::generate(mPicture, [&] { return static_cast<u8>(noise()); });
    std::ranges::generate(mSound, [&] { return std::uniform_real_distribution(-0.5F, 0.5F)(noise); });

    for (const f32 sample : mSound) {
        const auto value = static_cast<u32>(static_cast<i32>(std::trunc(sample * 32768.0F)));
        for (u32 channel = 0; channel < kChannelCount; ++channel) {
            mSoundAs16Bits.push_back(static_cast<u8>(value));
            mSoundAs16Bits.push_back(static_cast<u8>(value >> 8));
        }
    }
}

// The host stores these pictures bottom row first.
Expectation StillSequence::Converted(bool withAudio) const
{
    const size_t rowBytes = kPixelBytes * mSize.width;
    std::vector<u8> picture(mPicture.size());
    for (size_t row = 0; row < mSize.height; ++row) {
        const u8* from = mPicture.data() + (mSize.height - 1 - row) * rowBytes;
        for (size_t x = 0; x < rowBytes; x += kPixelBytes)
            std::reverse_copy(from + x, from + x + kPixelBytes, picture.begin() + row * rowBytes + x);
    }
    return {.frames = mFrameCount,
            .frameChecksums = FrameChecksums::Of(picture, rowBytes),
            .soundBytes = withAudio ? i64{SamplesPerChannel()} * kChannelCount * 2 : 0,
            .soundPeriod = mSoundAs16Bits};
}

Expectation StillSequence::Copied() const
{
    return {.frames = mFrameCount,
            .frameChecksums = FrameChecksums::Of(mPicture, kPixelBytes * mSize.width),
            .soundPeriod = mSoundAs16Bits};
}

Host::SequenceFormat StillSequence::Format() const
{
    return {.width = mSize.width,
            .height = mSize.height,
            .ticksPerFrame = kTicksPerFrame,
            .channelType = kHostStereo,
            .sampleRate = kSampleRate,
            .duration = mFrameCount * kTicksPerFrame};
}

HostResult StillSequence::DrawFrame(HostTicks, const Host::Canvas& canvas)
{
    if (canvas.bytes.size() != mPicture.size())
        return kHostFailed;
    // The host recycles its buffers, so all but the first few hold the picture already.
    if (!std::equal(mPicture.begin(), mPicture.begin() + kBytesToRecognise, canvas.bytes.begin()))
        std::ranges::copy(mPicture, canvas.bytes.begin());
    return kHostOK;
}

HostResult StillSequence::FillAudio(const Host::AudioBlock& block)
{
    if (block.count != mSound.size())
        return kHostFailed;
    for (f32* channel : block.channels)
        std::ranges::copy(mSound, channel);
    return kHostOK;
}

} // namespace Bench
