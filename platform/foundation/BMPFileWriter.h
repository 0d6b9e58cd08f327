#pragma once

#include "tessaro/MediaFormats.h"
#include "tessaro/Results.h"

#include <string>
#include <string_view>

namespace ZEL {

/// Saves one frame as a picture to look at: eight bits a channel, no alpha, and of a YUV frame only the luma.
class BMPFileWriter {
public:
    explicit BMPFileWriter(std::u16string_view path) : mPath(path) {}

    void SetBMPProperties(Tessaro::FrameSize frameSize, u32 pixelFormat);

    /// `pixels` is the top row, and each row lies `rowBytes` after the one above it. A frame that does not fit
    /// its `size` bytes, or whose format is unknown, is refused. `*written` receives the file's length.
    Tessaro::VRESULT WriteBMP(const void* pixels, i32 rowBytes, u32 size, u32* written) const;

private:
    std::u16string mPath;
    Tessaro::FrameSize mFrameSize;
    u32 mPixelFormat = Tessaro::kPixelRGB32;
};

} // namespace ZEL
