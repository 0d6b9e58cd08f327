#include "platform/host/PixelBuffers.h"

#include "platform/host/Suites.h"

#include <bit>
#include <list>
#include <new>

namespace Host {
namespace {

/// A pixel buffer together with its memory.
struct Block : HostPixelBuffer {
    Block(size_t byteSize, size_t byteAlignment)
        : HostPixelBuffer{
              {static_cast<u8*>(::operator new (byteSize, std::align_val_t{byteAlignment})), byteSize},
              byteAlignment}
    {
    }
    ~Block() { ::operator delete (bytes.data(), std::align_val_t{alignment}); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    /// Its place in the list that holds it; moving between lists keeps this valid, and allocates nothing.
    std::list<Block>::iterator place;
};

class BlockPool {
public:
    Block& Take(size_t byteSize, size_t alignment)
    {
        const std::lock_guard lock(mLock);
        const auto spare = std::ranges::find_if(mSpare, [&](const Block& block) {
            return block.bytes.size() == byteSize && block.alignment == alignment;
        });
        if (spare != mSpare.end()) {
            mLive.splice(mLive.begin(), mSpare, spare);
            mSpareBytes -= byteSize;
        } else {
            mLive.emplace_front(byteSize, alignment);
            mLive.front().place = mLive.begin();
        }
        return mLive.front();
    }

    void GiveBack(Block& block)
    {
        block.rowBytes = 0;
        block.pixelFormat = 0;

        const std::lock_guard lock(mLock);
        mSpare.splice(mSpare.begin(), mLive, block.place);
        mSpareBytes += block.bytes.size();
        while (mSpareBytes > kMostSpareBytes || mSpare.size() > kMostSpareBlocks) {
            mSpareBytes -= mSpare.back().bytes.size();
            mSpare.pop_back();
        }
    }

    size_t LiveCount()
    {
        const std::lock_guard lock(mLock);
        return mLive.size();
    }

private:
    static constexpr size_t kMostSpareBytes = size_t{512} << 20;
    static constexpr size_t kMostSpareBlocks = 512;

    std::mutex mLock;
    std::list<Block> mLive;
    std::list<Block> mSpare; ///< The latest first, since it is the likeliest to be in the processor's cache.
    size_t mSpareBytes = 0;
};

BlockPool sPool;

HostResult CreatePixelBuffer(PixelBufferHandle* buffer, u32 /*access*/, u32 byteSize, u32 alignment)
{
    if (!std::has_single_bit(alignment))
        return kHostFailed;
    *buffer = NewPixelBuffer(byteSize, alignment).release();
    return kHostOK;
}

const HostPixelBuffer& BufferOf(PixelBufferHandle buffer)
{
    if (!buffer)
        throw std::invalid_argument("no pixel buffer");
    return *buffer;
}

HostResult Dispose(PixelBufferHandle buffer)
{
    return PixelBufferPtr(buffer) ? kHostOK : kHostFailed;
}

void GetPixels(PixelBufferHandle buffer, u32 /*access*/, void** pixels)
{
    *pixels = BufferOf(buffer).bytes.data();
}

void GetRowBytes(PixelBufferHandle buffer, i32* rowBytes)
{
    *rowBytes = static_cast<i32>(BufferOf(buffer).rowBytes);
}

void GetPixelFormat(PixelBufferHandle buffer, u32* hostPixelFormat)
{
    *hostPixelFormat = BufferOf(buffer).pixelFormat;
}

} // namespace

void DisposePixelBuffer::operator()(PixelBufferHandle buffer) const
{
    sPool.GiveBack(*static_cast<Block*>(buffer));
}

PixelBufferPtr NewPixelBuffer(size_t byteSize, size_t alignment)
{
    return PixelBufferPtr(&sPool.Take(byteSize, alignment));
}

size_t LivePixelBufferCount()
{
    return sPool.LiveCount();
}

const TilebufSuite kTilebufSuite{
    .DisposePixelBuffer = Entry<Dispose>,
    .GetPixels = Entry<GetPixels>,
    .GetRowBytes = Entry<GetRowBytes>,
    .GetPixelFormat = Entry<GetPixelFormat>,
};

const TilebufCreatorSuite kTilebufCreatorSuite{.CreatePixelBuffer = Entry<CreatePixelBuffer>};

} // namespace Host
