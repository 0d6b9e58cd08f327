/*
 * Turns a port that writes at explicit offsets into a sequential file, by keeping the offset of
 * the next byte itself.
 */
#include "platform/framework/File.h"

using namespace Tessaro;

namespace KSB {

VRESULT File::Open(std::u16string_view path)
{
    mPosition = 0;
    return mPort.Open(path, CFilePort::Access::kWrite);
}

VRESULT File::Write(const void* data, size_t size)
{
    const VRESULT result = mPort.WriteAt(mPosition, {static_cast<const u8*>(data), size});
    // After a failure the position stays put, so a repeated write starts at the same offset.
    if (result == kOK)
        mPosition += size;
    return result;
}

VRESULT File::Close()
{
    return mPort.Close();
}

} // namespace KSB
