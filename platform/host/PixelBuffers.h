// The host's blocks of pixels. Any thread may call.
#pragma once

#include "tessaro/host/RenderSuites.h"

#include <memory>
#include <span>

/// What a `PixelBufferHandle` points to.
struct HostPixelBuffer {
    std::span<u8> bytes;
    size_t alignment = 0;
    u32 rowBytes = 0; ///< These two are 0 unless the buffer holds a rendered frame.
    u32 pixelFormat = 0;
};

namespace Host {

struct DisposePixelBuffer {
    void operator()(PixelBufferHandle buffer) const;
};

using PixelBufferPtr = std::unique_ptr<HostPixelBuffer, DisposePixelBuffer>;

/// Reuses a disposed buffer of the same size where there is one, so that a render does not pay for fresh pages.
/// `alignment` is a power of two. Throws `std::bad_alloc`.
PixelBufferPtr NewPixelBuffer(size_t byteSize, size_t alignment);

/// How many buffers, in the whole process, have been handed out and not yet disposed of.
size_t LivePixelBufferCount();

} // namespace Host
