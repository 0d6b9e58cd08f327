#pragma once

#include "tessaro/Types.h"

namespace Pixels {

/// Copies a row of four-byte pixels with the bytes of each reversed: bgra to argb, and back.
void ReverseChannels(const u8* from, u8* to, size_t width);

} // namespace Pixels
