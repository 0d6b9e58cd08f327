#include "tessaro/foundation/FileStreams.h"

#include "tessaro/support/Exceptions.h"

#include <algorithm>
#include <utility>

namespace Tessaro {
namespace {

constexpr size_t kBufferSize = 4096;

VRESULT StoreSize(u32* out, u64 size)
{
    return std::in_range<u32>(size) ? Store(out, static_cast<u32>(size)) : kErrFileGetSize;
}

} // namespace

CReadStream::CReadStream(CFilePort& port) : mPort(port)
{
    mBuffer.reserve(kBufferSize);
}

VRESULT CReadStream::Seek(u32 offset)
{
    mPosition = offset;
    return kOK;
}

VRESULT CReadStream::GetSize(u32* bytes)
{
    u64 size = 0;
    const VRESULT result = mPort.GetSize(&size);
    return result == kOK ? StoreSize(bytes, size) : result;
}

VRESULT CReadStream::Read(u32 bytes, void* buffer)
{
    if (!buffer && bytes > 0)
        return kErrNullArgument;

    const std::span out(static_cast<u8*>(buffer), bytes);
    const auto isBuffered = [&] {
        return mPosition >= mBufferOffset && mPosition + bytes <= mBufferOffset + mBuffer.size();
    };
    if (bytes < kBufferSize && !isBuffered())
        FillBuffer();

    if (isBuffered())
        std::copy_n(mBuffer.data() + (mPosition - mBufferOffset), bytes, out.data());
    else if (const VRESULT result = mPort.ReadAt(mPosition, out); result != kOK)
        return result;
    mPosition += bytes;
    return kOK;
}

VRESULT CReadStream::Write(u32, const void*)
{
    return kErrFileWrite;
}

VRESULT CReadStream::Flush()
{
    return kOK;
}

/// A failure leaves the buffer empty, and the read that goes past it reports what is wrong.
void CReadStream::FillBuffer()
{
    u64 size = 0;
    mPort.GetSize(&size);
    mBufferOffset = mPosition;
    mBuffer.resize(size > mPosition ? std::min<u64>(size - mPosition, kBufferSize) : 0);
    if (mPort.ReadAt(mBufferOffset, mBuffer) != kOK)
        mBuffer.clear();
}

CWriteStream::CWriteStream(CFilePort& port) : mPort(port)
{
    mBuffer.reserve(kBufferSize);
}

VRESULT CWriteStream::Seek(u32 offset)
{
    const VRESULT result = Flush();
    mBufferOffset = offset;
    return result;
}

VRESULT CWriteStream::GetSize(u32* bytes)
{
    u64 size = 0;
    const VRESULT result = mPort.GetSize(&size);
    return result == kOK ? StoreSize(bytes, mBuffer.empty() ? size : std::max(size, Position())) : result;
}

VRESULT CWriteStream::Read(u32, void*)
{
    return kErrFileRead;
}

VRESULT CWriteStream::Write(u32 bytes, const void* buffer)
{
    if (!buffer && bytes > 0)
        return kErrNullArgument;
    if (mBuffer.size() + bytes > kBufferSize)
        Flush();

    const std::span in(static_cast<const u8*>(buffer), bytes);
    if (bytes > kBufferSize)
        WriteThrough(in);
    else
        mBuffer.insert(mBuffer.end(), in.begin(), in.end());
    return mFailure;
}

VRESULT CWriteStream::Flush()
{
    WriteThrough(mBuffer);
    mBuffer.clear();
    return mFailure;
}

void CWriteStream::WriteThrough(std::span<const u8> bytes)
{
    if (mFailure == kOK)
        mFailure = mPort.WriteAt(mBufferOffset, bytes);
    mBufferOffset += bytes.size();
}

VRESULT VUtilsReadStringFromStream(IVPresetStream& stream, std::u16string& line, size_t maxLength)
{
    line.clear();
    while (line.size() < maxLength && !line.ends_with(u'\n')) {
        char16_t unit = 0;
        if (const VRESULT result = stream.Read(sizeof unit, &unit); result != kOK)
            return line.empty() ? result : kOK;
        line += unit;
    }
    return kOK;
}

} // namespace Tessaro
