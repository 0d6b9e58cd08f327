/*
 * Gives a writer 5.1 audio in its own channel order without touching the caller's data.
 * `ForWriter` copies the plane pointers, then swaps those pointers for planar audio, or copies and
 * swaps the samples for interleaved audio. Other audio passes with its order unchanged.
 */
#include "engine/AudioReorderer.h"

#include "tessaro/support/Exceptions.h"

#include <algorithm>

namespace Tessaro {

namespace {

constexpr size_t kChannels = 6;

/// A writer expects the source channels in the order 0 1 4 5 2 3.
/// `frame` holds six channels of `width` elements each.
template <class T>
void SwapLastTwoPairs(T* frame, size_t width = 1)
{
    const size_t pair = 2 * width;
    // Channels 2 and 3 trade places with 4 and 5. With two-byte samples, bytes 4 to 7 of a frame
    // swap with bytes 8 to 11.
    std::swap_ranges(frame + pair, frame + 2 * pair, frame + 2 * pair);
}

} // namespace

PushedMedia AudioReorderer::ForWriter(const PushedMedia& audio, const AudioStreamFormat& format)
{
    const bool planar = format.interleave == kPlanar;
    mPlanes.assign(audio.buffers, audio.buffers + (planar ? format.channelCount : 1));
    if (format.channelMask == kChannels51 && format.bitsPerSample != 0) {
        if (planar)
            ReorderPlanes();
        else
            ReorderSamples(*audio.size, format.bitsPerSample / 8);
    }
    return {mPlanes.data(), audio.size, audio.rowBytes, audio.time, audio.flags};
}

void AudioReorderer::ReorderPlanes()
{
    Require(mPlanes.size() == kChannels, kErrInvalidArgument);
    SwapLastTwoPairs(mPlanes.data());
}

void AudioReorderer::ReorderSamples(u32 size, u32 bytesPerSample)
{
    const size_t frameBytes = kChannels * bytesPerSample;
    // At 16 bits a frame has 12 bytes, so 4800 bytes are 400 frames and 4801 are refused. The zero
    // test comes first because fewer than 8 bits give a frame of 0 bytes, by which the remainder
    // cannot be taken.
    Require(frameBytes != 0 && size % frameBytes == 0, kErrInvalidArgument);
    if (size == 0)
        return;
    const u8* samples = &Required(static_cast<const u8*>(mPlanes[0]));
    mSamples.assign(samples, samples + size);
    for (size_t frame = 0; frame < size; frame += frameBytes)
        SwapLastTwoPairs(mSamples.data() + frame, bytesPerSample);
    // The copied pointer now leads to the reordered samples.
    mPlanes[0] = mSamples.data();
}

} // namespace Tessaro
