/*
 * Keeps the bytes of a preset stream in one vector and hands the stream's calls to the recording,
 * mostly with the work itself as a lambda. Seek sets both positions, while Read and Write then
 * advance only their own.
 */
#include "tests/support/MemoryStream.h"

#include "tests/plugins/script/Script.h"

namespace Tessaro::Testing {

MemoryStream::MemoryStream(std::u16string_view text)
{
    const auto* bytes = reinterpret_cast<const u8*>(text.data());
    mBytes.assign(bytes, bytes + text.size() * sizeof(char16_t));
}

std::u16string MemoryStream::Text() const
{
    // An odd last byte is dropped: 5 bytes give 2 characters.
    std::u16string text(mBytes.size() / sizeof(char16_t), u'\0');
    std::copy_n(mBytes.begin(), text.size() * sizeof(char16_t), reinterpret_cast<u8*>(text.data()));
    return text;
}

VRESULT MemoryStream::Seek(u32 offset)
{
    return Calls().Through("stream.Seek(" + std::to_string(offset) + ")", [&] {
        mReadPosition = mWritePosition = offset;
        return kOK;
    });
}

VRESULT MemoryStream::GetSize(u32* bytes)
{
    return Calls().Through("stream.GetSize()", [&] { return Store(bytes, static_cast<u32>(mBytes.size())); });
}

VRESULT MemoryStream::Read(u32 bytes, void* buffer)
{
    return Calls().Through("stream.Read()", [&] {
        // All or nothing: with 6 bytes and the position at 4, a read of 4 fails, copies nothing
        // and leaves the position.
        if (mReadPosition + bytes > mBytes.size())
            return kErrFileRead;
        std::copy_n(mBytes.data() + mReadPosition, bytes, static_cast<u8*>(buffer));
        mReadPosition += bytes;
        return kOK;
    });
}

VRESULT MemoryStream::Write(u32 bytes, const void* buffer)
{
    return Calls().Through("stream.Write()", [&] {
        // Grows but never shrinks: over 10 bytes, a write of 4 at 2 keeps 10, and at 8 makes 12.
        mBytes.resize(std::max(mBytes.size(), mWritePosition + bytes));
        std::copy_n(static_cast<const u8*>(buffer), bytes, mBytes.data() + mWritePosition);
        mWritePosition += bytes;
        return kOK;
    });
}

VRESULT MemoryStream::Flush()
{
    return Calls().Record("stream.Flush()").value_or(kOK);
}

} // namespace Tessaro::Testing
