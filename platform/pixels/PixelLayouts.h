// How each format lies in memory, and the way between its rows and plain numbers.
#pragma once

#include "platform/pixels/PixelConverter.h"

#include <array>

namespace Pixels {

// The bits of a format beside those that callers know.
constexpr PMPixelFormat kFloat = 0x10;
constexpr PMPixelFormat k10Bit = 0x40;
constexpr PMPixelFormat kFourChannels = 0x800;
constexpr PMPixelFormat kReversed = 0x1000; ///< The other byte order of its kind: argb, yuy2.
constexpr PMPixelFormat kPlanar = 0x2000;
constexpr PMPixelFormat kInterlaced = 0x4000; ///< Each field has chroma rows of its own.
constexpr PMPixelFormat kFullRange = 0x8000;

/// A stretch of one row, short enough to stay in the first-level cache. Its channels are red, green, blue or
/// Y, U, V, and then alpha, each in the units of the format.
struct Strip {
    /// Whole groups of every layout.
    static constexpr size_t kMostPixels = 384;
    static constexpr size_t kAlpha = 3;

    size_t count;
    std::array<std::array<f32, kMostPixels>, 4> channels;
};

struct SourceImage {
    const u8* pixels;
    ptrdiff_t rowBytes;
    size_t height;
    PMPixelFormat format;

    const u8* Row(size_t index) const { return pixels + static_cast<ptrdiff_t>(index) * rowBytes; }
};

struct DestinationImage {
    u8* pixels;
    ptrdiff_t rowBytes;
    PMPixelFormat format;

    u8* Row(size_t index) const { return pixels + static_cast<ptrdiff_t>(index) * rowBytes; }
};

struct Layout {
    /// Rows consist of whole groups of pixels.
    u32 groupPixels;
    u32 groupBytes;
    /// The values that stand where an 8-bit format has 255.
    f64 colourScale;
    f64 alphaScale;
    /// Fills `strip` from column `x` on.
    void (*unpack)(const SourceImage& image, size_t row, size_t x, Strip& strip);
    /// Rounds and clips. Null for a format that cannot be written.
    void (*pack)(const Strip& strip, u8* row, size_t x);
};

/// Null for an unknown or a compressed format.
const Layout* LayoutOf(PMPixelFormat format);

/// The length of a planar format's chroma, along either axis.
constexpr size_t ChromaLength(size_t lumaLength)
{
    return (lumaLength + 1) / 2;
}

} // namespace Pixels
