/*
 * Supplies a synthetic sequence made of one noise picture and one looping period of noise for
 * sound, along with the bytes that a writer should receive from it. The constructor fills all the
 * buffers. After that, DrawFrame and FillAudio copy from them into the host's memory, while
 * Converted and Copied describe them for the check. Frame numbers are stamped into the canvas
 * alone, so the stored picture stays the same for all frames.
 */
#include "StillSequence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace Bench {
namespace {

constexpr size_t kPixelBytes = 4;
constexpr size_t kBytesToRecognise = 64;
// Format reports this length and DrawFrame divides by it, so a time anywhere within a frame's span
// gives that frame's number: 2.5 frames in is frame 2.
constexpr HostTicks kTicksPerFrame = kHostTicksPerSecond / StillSequence::kFramesPerSecond;

} // namespace

StillSequence::StillSequence(Tessaro::FrameSize size, u32 frameCount, size_t rowsChecked)
    : mSize(size), mFrameCount(frameCount), mRowsChecked(rowsChecked),
      mPicture(kPixelBytes * size.width * size.height), mConverted(mPicture.size())
{
    // The generator has its default seed, so its numbers are the same in each run.
    std::minstd_rand noise;
    std::ranges::generate(mPicture, [&] { return static_cast<u8>(noise()); });
    for (std::vector<f32>& channel : mSound) {
        channel.resize(kSoundPeriod);
        std::ranges::generate(channel, [&] { return std::uniform_real_distribution(-0.5F, 0.5F)(noise); });
    }

    for (u32 i = 0; i < kSoundPeriod; ++i) {
        for (const std::vector<f32>& channel : mSound) {
            // Goes through i32 because converting a negative float straight to an unsigned type is
            // undefined. A sample of -0.25 becomes -8192, or 0xE000 in its low 16 bits, stored as
            // 00 E0. Samples stay within half of full scale, so none needs clipping.
            const auto value = static_cast<u32>(static_cast<i32>(std::trunc(channel[i] * 32768.0F)));
            mSoundAs16Bits.push_back(static_cast<u8>(value));
            mSoundAs16Bits.push_back(static_cast<u8>(value >> 8));
        }
    }

    // The host stores the picture bottom row first.
    const size_t rowBytes = kPixelBytes * mSize.width;
    for (size_t row = 0; row < mSize.height; ++row) {
        // With 3 rows, row 0 of the result comes from stored row 2. Bytes are reversed within each
        // pixel only, so pixels keep their places in the row.
        const u8* from = mPicture.data() + (mSize.height - 1 - row) * rowBytes;
        for (size_t x = 0; x < rowBytes; x += kPixelBytes)
            std::reverse_copy(from + x, from + x + kPixelBytes, mConverted.data() + row * rowBytes + x);
    }
}

Expectation StillSequence::Converted(bool withAudio) const
{
    // One frame of sound is 48000 / 25 = 1920 samples in each of 2 channels at 2 bytes, or 7680
    // bytes.
    return {.frames = mFrameCount,
            .picture = mConverted,
            .rowBytes = kPixelBytes * mSize.width,
            .rowsChecked = mRowsChecked,
            .soundBytes = withAudio ? i64{SamplesPerChannel()} * kChannelCount * 2 : 0,
            .soundPeriod = mSoundAs16Bits};
}

Expectation StillSequence::Copied() const
{
    return {.frames = mFrameCount,
            .picture = mPicture,
            .rowBytes = kPixelBytes * mSize.width,
            .rowsChecked = mRowsChecked,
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

HostResult StillSequence::DrawFrame(HostTicks time, const Host::Canvas& canvas)
{
    // The comparison and the copies below have no bounds checks of their own, so they depend on
    // this size match.
    if (canvas.bytes.size() != mPicture.size())
        return kHostFailed;
    // The host recycles its buffers, so all but the first few hold the picture already, and stamps of other
    // frames in rows that this frame's check does not read.
    if (!std::equal(mPicture.begin(), mPicture.begin() + kBytesToRecognise, canvas.bytes.begin()))
        std::ranges::copy(mPicture, canvas.bytes.begin());

    // The rows that the writer checks, both of a copy, which keeps the host's order of rows, and of a
    // conversion, which turns the picture over.
    const i64 frame = time / kTicksPerFrame;
    const std::array stamp = StampOf(frame);
    const size_t rowBytes = kPixelBytes * mSize.width;
    const CheckedRows rows = CheckedRows::Of(frame, mSize.height, mRowsChecked);
    for (size_t row = rows.first; row < mSize.height; row += rows.step) {
        // The stamp takes the last bytes of the row. With 1080 rows, checked row 0 marks stored
        // rows 0 and 1079, so one canvas serves either order of rows.
        for (const size_t stored : {row, mSize.height - 1 - row})
            std::ranges::copy(stamp, canvas.bytes.data() + (stored + 1) * rowBytes - kStampBytes);
    }
    return kHostOK;
}

HostResult StillSequence::FillAudio(const Host::AudioBlock& block)
{
    if (block.channels.size() != kChannelCount || block.firstSample < 0 || block.sampleRate != kSampleRate)
        return kHostFailed;
    for (size_t channel = 0; channel < kChannelCount; ++channel) {
        const std::vector<f32>& sound = mSound[channel];
        for (u32 done = 0; done < block.count;) {
            // A block may cross the end of the period. For 1920 samples from sample 1920, the
            // first copy takes the 79 left in the period and the second takes 1841 from its start.
            const auto offset = static_cast<u32>((block.firstSample + done) % kSoundPeriod);
            const u32 length = std::min(block.count - done, kSoundPeriod - offset);
            std::copy_n(sound.begin() + offset, length, block.channels[channel] + done);
            done += length;
        }
    }
    return kHostOK;
}

} // namespace Bench
