#pragma once

#include "platform/pixels/PixelLayouts.h"

namespace Pixels {

/// Copies four-byte pixels with the bytes of each reversed: bgra to argb, and back.
void ReverseChannels(const SourceImage& from, const DestinationImage& to, size_t width);

/// Copies rows of `bytes` bytes as they are.
void CopyRows(const SourceImage& from, const DestinationImage& to, size_t bytes);

} // namespace Pixels
