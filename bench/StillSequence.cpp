#include "StillSequence.h"

#include <algorithm>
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
