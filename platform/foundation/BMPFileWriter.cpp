/*
 * Writes a frame of four-byte pixels as an uncompressed 32-bit BMP. `SetBMPProperties` gives the
 * size and format that a later `WriteBMP` relies on. `WriteBMP` checks everything before it opens
 * the file, then writes the header and the rows, and whatever is thrown on the way comes back as
 * its result.
 */
#include "platform/foundation/BMPFileWriter.h"

#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/Exceptions.h"
#include "tessaro/support/Lookup.h"

#include <array>
#include <cstdlib>

using namespace Tessaro;

namespace ZEL {
namespace {

constexpr u32 kBytesPerPixel = 4;

/// Which bytes of a pixel give its blue, green and red.
using ChannelOffsets = std::array<u8, 3>;
constexpr ChannelOffsets kBlueFirst = {0, 1, 2};
// The file wants blue, green, red, so blue is taken from byte 3 and the alpha in byte 0 is
// skipped.
constexpr ChannelOffsets kAlphaFirst = {3, 2, 1};
constexpr ChannelOffsets kLumaAsGrey = {2, 2, 2};

/// A writer of a deep format is handed eight bits a channel too.
constexpr std::pair<u32, ChannelOffsets> kChannelOffsets[] = {
    {kPixelRGB32, kBlueFirst}, {kPixelBGRA, kBlueFirst},      {kPixelDeepBGRA, kBlueFirst},
    {kPixelARGB, kAlphaFirst}, {kPixelDeepARGB, kAlphaFirst}, {kPixelVUYA, kLumaAsGrey},
};

// Packed, because padding after the two-byte `magic` would move `fileSize` to offset 4 and make
// the header 56 bytes long.
struct [[gnu::packed]] BMPHeader {
    char magic[2] = {'B', 'M'};
    u32 fileSize;
    u32 reserved = 0;
    u32 pixelsOffset = sizeof(BMPHeader);
    u32 infoSize = 40;
    u32 width;
    u32 height;
    u16 planes = 1;
    u16 bitsPerPixel = kBytesPerPixel * 8;
    u32 compression = 0;
    u32 resolutionAndPalette[5] = {};
};
static_assert(sizeof(BMPHeader) == 54);

void WriteRow(CWriteStream& stream, const u8* row, u32 width, ChannelOffsets offsets)
{
    for (const u8* pixel = row; width > 0; --width, pixel += kBytesPerPixel) {
        // At four bytes a pixel, a row already ends on the four-byte boundary that the format
        // demands, so no padding follows.
        const u8 colour[kBytesPerPixel] = {pixel[offsets[0]], pixel[offsets[1]], pixel[offsets[2]], 0};
        Check(stream.Write(sizeof colour, colour));
    }
}

} // namespace

void BMPFileWriter::SetBMPProperties(FrameSize frameSize, u32 pixelFormat)
{
    mFrameSize = frameSize;
    mPixelFormat = pixelFormat;
}

VRESULT BMPFileWriter::WriteBMP(const void* pixels, i32 rowBytes, u32 size, u32* written) const
{
    return Guarded([&] {
        const auto [width, height] = mFrameSize;
        const auto offsets = Lookup(kChannelOffsets, mPixelFormat);
        // Widened first, since the lowest i32 has no positive counterpart. `rowBytes` is negative
        // when the top row lies last in memory.
        const u64 rowStep = std::abs(i64{rowBytes});
        Require(pixels && written, kErrNullArgument);
        Require(offsets.has_value(), kWarnUnknownVideoFormat);
        // Reckoned in 64 bits so that nothing wraps: 640 x 480 needs rows of at least 2560 bytes,
        // 1228800 in all.
        Require(u64{width} * kBytesPerPixel <= rowStep && rowStep * height <= size, kErrInvalidArgument);

        const BMPHeader header = {.fileSize = u32{sizeof(BMPHeader)} + width * height * kBytesPerPixel,
                                  .width = width,
                                  .height = height};
        CFilePort port;
        Check(port.Open(mPath, CFilePort::Access::kWrite));
        CWriteStream stream(port);
        Check(stream.Write(sizeof header, &header));
        // The file holds the bottom row first.
        for (i64 row = i64{height} - 1; row >= 0; --row)
            WriteRow(stream, static_cast<const u8*>(pixels) + row * rowBytes, width, *offsets);
        // Flushing and closing are checked too, so `*written` is set only once both have
        // succeeded.
        Check(stream.Flush());
        Check(port.Close());
        *written = header.fileSize;
    });
}

} // namespace ZEL
