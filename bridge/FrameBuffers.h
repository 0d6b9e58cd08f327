// The buffers that rendered frames are converted into: how many, how large, and who frees them.
#pragma once

#include "platform/pixels/PixelConverter.h"
#include "tessaro/MediaFormats.h"
#include "tessaro/host/RenderSuites.h"

#include <memory>
#include <optional>

namespace ZELWrapper {

/// Two buffers for each processor, within a tenth of the memory and 300 MiB; at least one.
u32 ComputeFrameBufferCount(Tessaro::FrameSize size, bool deep, u32 processors, u64 physicalMemory);

/// How many buffers an export of this size uses on this machine, for this host.
u32 FramePoolSize(Tessaro::FrameSize size);

/// The shape of a converted frame.
struct FrameLayout {
    /// Nothing when the frame is too large for the 32-bit sizes that the host and the pipeline take.
    static std::optional<FrameLayout> Of(PMPixelFormat format, Tessaro::FrameSize size);

    PMPixelFormat format;
    Tessaro::FrameSize size;
    i32 rowBytes;
    u32 frameBytes;
    u32 bufferBytes; ///< With padding, which a writer may read into.
};

struct DisposeThroughHost {
    const TilebufSuite* tilebuf;

    void operator()(PixelBufferHandle buffer) const { tilebuf->DisposePixelBuffer(buffer); }
};

using OwnedPixelBuffer = std::unique_ptr<HostPixelBuffer, DisposeThroughHost>;

/// Room for one converted frame, in memory that the host allocates.
class ExportFrameBuffer {
public:
    ExportFrameBuffer(u32 byteSize, const TilebufSuite& tilebuf, const TilebufCreatorSuite& creator);

    /// Null when the host could not create the buffer.
    u8* Pixels() const { return mPixels; }

private:
    OwnedPixelBuffer mPixelBuffer;
    u8* mPixels = nullptr;
};

} // namespace ZELWrapper
