/*
 * Converts a picture between pixel formats once both formats and both row lengths have been
 * checked. Equal formats are copied, a mere change of channel order is a byte reversal, and the
 * rest passes through strips that are unpacked to floats, transformed and packed. The size
 * functions rest on the same layouts as the conversion.
 */
#include "platform/pixels/PixelConverter.h"

#include "platform/pixels/ColourTransform.h"
#include "platform/pixels/PixelLayouts.h"
#include "platform/pixels/RowCopies.h"

#include <algorithm>
#include <cstdlib>

using namespace Pixels;

namespace {

constexpr u32 kConverted = 0;
constexpr u32 kUnsupportedFormat = 1;
constexpr u32 kBadBuffer = 2;

bool CanHold(const void* pixels, i64 rowBytes, PMPixelFormat format, u32 width)
{
    // A planar format keeps its sign here, so negative row bytes fail: its chroma planes are found
    // by counting forward from the luma.
    const i64 length = format & kPlanar ? rowBytes : std::abs(rowBytes);
    return pixels && length >= static_cast<i64>(PM_RowBytes(format, width));
}

bool DifferInChannelOrderOnly(PMPixelFormat from, PMPixelFormat to)
{
    // Only with 8 bits is a channel a single byte; reversing the bytes of wider pixels would also
    // swap those within each sample.
    return (from ^ to) == kReversed && (from & kPM8Bit) != 0;
}

void ConvertThroughStrips(const SourceImage& from, const DestinationImage& to, size_t width)
{
    const auto unpack = LayoutOf(from.format)->unpack;
    const auto pack = LayoutOf(to.format)->pack;
    const ColourTransform transform(from.format, to.format);
    // With a height of 360, row 0 of a UYVY source lands in row 359 of a BGRA destination.
    const bool flip = PM_IsOriginBottomLeft(from.format) != PM_IsOriginBottomLeft(to.format);

    Strip strip;
    for (size_t row = 0; row < from.height; ++row) {
        for (size_t x = 0; x < width; x += strip.count) {
            // A width of 1000 gives strips of 384, 384 and 232. Only the last can be short, so `x`
            // is a multiple of 384 and starts a whole group in every layout.
            strip.count = std::min(Strip::kMostPixels, width - x);
            unpack(from, row, x, strip);
            transform.Apply(strip);
            pack(strip, to.Row(flip ? from.height - 1 - row : row), x);
        }
    }
}

void Convert(const SourceImage& from, const DestinationImage& to, u32 width)
{
    if (from.format == to.format) {
        // Formats without a `pack` were refused as destinations, so no chroma planes need copying
        // here.
        CopyRows(from, to, PM_RowBytes(from.format, width));
    } else if (DifferInChannelOrderOnly(from.format, to.format)) {
        ReverseChannels(from, to, width);
    } else {
        ConvertThroughStrips(from, to, width);
    }
}

} // namespace

u32 PM_Convert(const void* source, i32 sourceRowBytes, PMPixelFormat sourceFormat, void* destination,
               i32 destinationRowBytes, PMPixelFormat destinationFormat, u32 width, u32 height, u32 /*quality*/)
{
    const Layout* destinationLayout = LayoutOf(destinationFormat);
    // Must precede the buffer check, because `PM_RowBytes` is 0 for an unknown format and would
    // let too short a row pass.
    if (!LayoutOf(sourceFormat) || !destinationLayout || !destinationLayout->pack)
        return kUnsupportedFormat;
    if (!CanHold(source, sourceRowBytes, sourceFormat, width) ||
        !CanHold(destination, destinationRowBytes, destinationFormat, width))
        return kBadBuffer;

    Convert({static_cast<const u8*>(source), sourceRowBytes, height, sourceFormat},
            {static_cast<u8*>(destination), destinationRowBytes, destinationFormat}, width);
    return kConverted;
}

u64 PM_RowBytes(PMPixelFormat format, u32 width)
{
    const Layout* layout = LayoutOf(format);
    // Rounds up to whole groups: 1280 pixels of v210 take 27 groups of 48, or 3456 bytes.
    return layout ? (u64{width} + layout->groupPixels - 1) / layout->groupPixels * layout->groupBytes : 0;
}

u64 PM_PixelFormatSize(PMPixelFormat format, u32 width, u32 height)
{
    const u64 rowBytes = PM_RowBytes(format, width);
    // A planar picture of 5 by 3 has 15 bytes of luma and two chroma planes of 3 by 2, 27 bytes in
    // all.
    const u64 chromaBytes = format & kPlanar ? 2 * ChromaLength(rowBytes) * ChromaLength(height) : 0;
    return rowBytes * height + chromaBytes;
}

bool PM_IsOriginBottomLeft(PMPixelFormat format)
{
    return LayoutOf(format) && (format & kFourChannels) != 0;
}
