/*
 * Holds the table of uncompressed formats, with their pixel groups, their scales and the functions
 * that read rows into strips of floats or write them back. `LayoutOf` finds an entry by the
 * format's bits, and the converter works through its function pointers. Samples keep their own
 * units here; the scales let the colour transform relate one format to another. Only the
 * four-channel integer formats have a `pack`, so the others serve as sources alone.
 */
#include "platform/pixels/PixelLayouts.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Pixels {
namespace {

/// Rows need not be aligned.
template <class Sample>
Sample Load(const u8* samples, size_t index)
{
    Sample sample;
    std::memcpy(&sample, samples + index * sizeof sample, sizeof sample);
    return sample;
}

/// What is not a number becomes 0.
template <class Sample>
Sample Quantise(f32 value)
{
    constexpr f32 kMaximum = std::numeric_limits<Sample>::max();
    // `std::max` returns its first argument when the comparison is false, which turns a NaN into
    // 0. Adding a half and truncating rounds to nearest, and clipping comes before the cast
    // because converting an out-of-range float to an integer is undefined. For 8 bits 254.6
    // becomes 255.1, then 255.
    return static_cast<Sample>(static_cast<i32>(std::min(std::max(0.0F, value + 0.5F), kMaximum)));
}

/// Where each of a strip's channels lies within a pixel.
using Order = std::array<size_t, 4>;
// The index is the strip's channel and the value its place in memory: red or Y is at 2, alpha at
// 3.
constexpr Order kBGRA{2, 1, 0, 3}; // VUYA too
constexpr Order kARGB{1, 2, 3, 0};

template <class Sample, Order kOrder>
void UnpackFourChannels(const SourceImage& image, size_t row, size_t x, Strip& strip)
{
    const u8* __restrict samples = image.Row(row) + x * 4 * sizeof(Sample);
    for (size_t i = 0, count = strip.count; i < count; ++i) {
        for (size_t channel = 0; channel < 4; ++channel)
            strip.channels[channel][i] = Load<Sample>(samples, 4 * i + kOrder[channel]);
    }
}

template <class Sample, Order kOrder>
void PackFourChannels(const Strip& strip, u8* row, size_t x)
{
    // `__restrict` promises that the row does not overlap the strip.
    u8* __restrict samples = row + x * 4 * sizeof(Sample);
    for (size_t i = 0, count = strip.count; i < count; ++i) {
        for (size_t channel = 0; channel < 4; ++channel) {
            const Sample sample = Quantise<Sample>(strip.channels[channel][i]);
            std::memcpy(samples + (4 * i + kOrder[channel]) * sizeof sample, &sample, sizeof sample);
        }
    }
}

/// Two opaque pixels that share their chroma. A strip always has room for the second.
void SetPair(Strip& strip, size_t pair, f32 y0, f32 y1, f32 u, f32 v)
{
    auto& [ys, us, vs, alphas] = strip.channels;
    const size_t left = 2 * pair;
    // `kMostPixels` is even, so a count of 383 still leaves index 383 for the neighbour of the
    // last pixel.
    const size_t right = left + 1;
    ys[left] = y0;
    ys[right] = y1;
    us[left] = us[right] = u;
    vs[left] = vs[right] = v;
    // Matches the alpha scale of 1 that the subsampled layouts declare, so it means opaque.
    alphas[left] = alphas[right] = 1;
}

/// `kLuma` is the place of the first luma byte among a pair's four: 1 in UYVY, 0 in YUY2.
template <size_t kLuma>
void Unpack422(const SourceImage& image, size_t row, size_t x, Strip& strip)
{
    constexpr size_t kChroma = 1 - kLuma;
    // `x` must be even, since each four bytes hold two pixels. U comes before V in both byte
    // orders.
    const u8* __restrict bytes = image.Row(row) + 2 * x;
    for (size_t pair = 0, pairs = ChromaLength(strip.count); pair < pairs; ++pair, bytes += 4)
        SetPair(strip, pair, bytes[kLuma], bytes[kLuma + 2], bytes[kChroma], bytes[kChroma + 2]);
}

/// The samples of UYVY, three of 10 bits to each little-endian word; four words make six pixels.
void UnpackV210(const SourceImage& image, size_t row, size_t x, Strip& strip)
{
    // `x` must be a multiple of 6, the pixels in 16 bytes, or the division would drop the
    // remainder.
    const u8* __restrict words = image.Row(row) + x / 6 * 16;
    const auto sample = [&](size_t index) {
        // Sample 4 is in word 1, shifted down by 10. The mask also removes the word's two spare
        // top bits and any copies of the sign.
        return static_cast<f32>(Load<i32>(words, index / 3) >> (index % 3 * 10) & 0x3FF);
    };
    // Writes whole groups even for a short strip. This stays within bounds because 384 is a
    // multiple of 6: a count of 380 fills 64 groups, 384 pixels.
    for (size_t group = 0, groups = (strip.count + 5) / 6; group < groups; ++group, words += 16) {
        for (size_t pair = 0; pair < 3; ++pair) {
            const size_t first = 4 * pair;
            SetPair(strip, 3 * group + pair, sample(first + 1), sample(first + 3), sample(first),
                    sample(first + 2));
        }
    }
}

void Unpack420(const SourceImage& image, size_t row, size_t x, Strip& strip)
{
    const size_t chromaRows = ChromaLength(image.height);
    const size_t chromaRowBytes = ChromaLength(static_cast<size_t>(image.rowBytes));
    // When interlaced, luma rows 0 and 2 share chroma row 0, rows 1 and 3 share row 1, and rows 4
    // and 6 share row 2. The limit matters for heights such as 6: there are 3 chroma rows, and
    // luma row 5 would otherwise ask for row 3.
    const size_t chromaRow =
        image.format & kInterlaced ? std::min(row / 4 * 2 + row % 2, chromaRows - 1) : row / 2;

    const u8* __restrict ys = image.Row(row) + x;
    // The V plane starts straight after the last luma row, and U follows V. Both positions depend
    // on the image's full height and row bytes, not on the strip.
    const u8* __restrict vs = image.Row(image.height) + chromaRow * chromaRowBytes + x / 2;
    const u8* __restrict us = vs + chromaRows * chromaRowBytes;
    const size_t pairs = strip.count / 2;
    for (size_t pair = 0; pair < pairs; ++pair)
        SetPair(strip, pair, ys[2 * pair], ys[2 * pair + 1], us[pair], vs[pair]);
    // Beyond an odd width there is no luma sample to read. The neighbour gets 0 and lies past
    // `strip.count`, where packing does not look.
    if (strip.count % 2 != 0)
        SetPair(strip, pairs, ys[2 * pairs], 0, us[pairs], vs[pairs]);
}

// Colour and alpha scales can differ. 16-bit YUV passes 255 << 8 = 65280, which puts narrow-range
// black at 16 * 256 = 4096, while alpha still reaches 65535.
template <class Sample, Order kOrder>
constexpr Layout FourChannels(f64 colourScale = std::numeric_limits<Sample>::max())
{
    return {1,
            4 * sizeof(Sample),
            colourScale,
            std::numeric_limits<Sample>::max(),
            UnpackFourChannels<Sample, kOrder>,
            PackFourChannels<Sample, kOrder>};
}

constexpr PMPixelFormat kSubsampledYUV = kPMYUV | kPMSubsampled;

/// Deeper YUV samples are the 8-bit ones shifted left, so that black and grey keep round values.
constexpr std::pair<PMPixelFormat, Layout> kLayouts[] = {
    {kFourChannels | kPM8Bit, FourChannels<u8, kBGRA>()},
    {kFourChannels | kPM8Bit | kReversed, FourChannels<u8, kARGB>()},
    {kFourChannels | kPM8Bit | kPMYUV, FourChannels<u8, kBGRA>()},
    {kFourChannels | kPM16Bit, FourChannels<u16, kBGRA>()},
    {kFourChannels | kPM16Bit | kReversed, FourChannels<u16, kARGB>()},
    {kFourChannels | kPM16Bit | kPMYUV, FourChannels<u16, kBGRA>(255 << 8)},
    {kFourChannels | kFloat, {1, 16, 1, 1, UnpackFourChannels<f32, kBGRA>}},
    {kFourChannels | kFloat | kPMYUV, {1, 16, 1, 1, UnpackFourChannels<f32, kBGRA>}},
    {kSubsampledYUV | kPM8Bit, {2, 4, 255, 1, Unpack422<1>}},
    {kSubsampledYUV | kPM8Bit | kReversed, {2, 4, 255, 1, Unpack422<0>}},
    {kSubsampledYUV | k10Bit, {48, 128, 255 << 2, 1, UnpackV210}},
    {kSubsampledYUV | kPM8Bit | kPlanar, {1, 1, 255, 1, Unpack420}},
};

} // namespace

const Layout* LayoutOf(PMPixelFormat format)
{
    // For YUV these bits alter how samples are interpreted or which chroma row is used, not the
    // layout entry: 0xA05 is looked up as 0x805. An RGB format keeps them and so finds no entry if
    // one is set.
    const PMPixelFormat key = format & kPMYUV ? format & ~(kPMRec709 | kFullRange | kInterlaced) : format;
    const auto row = std::ranges::find(kLayouts, key, &std::pair<PMPixelFormat, Layout>::first);
    return row != std::end(kLayouts) ? &row->second : nullptr;
}

} // namespace Pixels
