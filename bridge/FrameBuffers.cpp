#include "bridge/FrameBuffers.h"

#include "platform/framework/Application.h"
#include "platform/system/Machine.h"

#include <algorithm>
#include <limits>

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr u32 kAlignment = 2048;
constexpr u32 kSpareBytes = 20;
constexpr u64 kMostPoolBytes = 300 << 20;
constexpr u64 kShareOfMemory = 10; ///< One part in this many.
constexpr u64 kBuffersPerProcessor = 2;
constexpr u32 kFewestBuffers = 3;

constexpr u64 kPixelBytes = 4;
constexpr u64 kDeepPixelBytes = 16;

} // namespace

u32 ComputeFrameBufferCount(FrameSize size, bool deep, u32 processors, u64 physicalMemory)
{
    const u64 budget = std::min(physicalMemory / kShareOfMemory, kMostPoolBytes);
    const u64 pixels = std::max<u64>(u64{size.width} * size.height, 1);
    const u64 affordable = budget / (deep ? kDeepPixelBytes : kPixelBytes) / pixels;
    return static_cast<u32>(std::max<u64>(std::min(affordable, processors * kBuffersPerProcessor), 1));
}

// The budget counts four bytes a pixel, whatever the format that frames are converted into: that is the design,
// not a slip. It sets how many frames are rendered ahead, and a deeper format gets as many buffers as a shallow
// one, each of its own size.
u32 FramePoolSize(FrameSize size)
{
    if (STH::IsSerialApplication())
        return 1;
    return std::max(kFewestBuffers, ComputeFrameBufferCount(size, /*deep=*/false, System::ProcessorCount(),
                                                            System::PhysicalMemoryBytes()));
}

std::optional<FrameLayout> FrameLayout::Of(PMPixelFormat format, FrameSize size)
{
    const u64 rowBytes = PM_PixelFormatSize(format, size.width, 1);
    if (rowBytes > std::numeric_limits<i32>::max())
        return std::nullopt;
    const u64 frameBytes = rowBytes * size.height;
    const u64 bufferBytes = (frameBytes + kSpareBytes + kAlignment - 1) / kAlignment * kAlignment;
    if (bufferBytes > std::numeric_limits<u32>::max())
        return std::nullopt;
    return FrameLayout{format, size, static_cast<i32>(rowBytes), static_cast<u32>(frameBytes),
                       static_cast<u32>(bufferBytes)};
}

ExportFrameBuffer::ExportFrameBuffer(u32 byteSize, const TilebufSuite& tilebuf,
                                     const TilebufCreatorSuite& creator)
    : mPixelBuffer(nullptr, {&tilebuf})
{
    PixelBufferHandle created = nullptr;
    const HostResult result =
        creator.CreatePixelBuffer(&created, TilebufCreatorSuite::kReadWrite, byteSize, kAlignment);
    mPixelBuffer.reset(created);

    void* pixels = nullptr;
    if (result >= 0 && created && tilebuf.GetPixels(created, TilebufSuite::kDefaultAccess, &pixels) == kHostOK)
        mPixels = static_cast<u8*>(pixels);
}

} // namespace ZELWrapper
