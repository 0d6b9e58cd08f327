#pragma once

#include "tessaro/foundation/FileStreams.h"

namespace KSB {

/// A file that is written from front to back, unbuffered. It starts unopened; destruction closes it.
class File {
public:
    /// Creates the file, or empties it.
    Tessaro::VRESULT Open(std::u16string_view path);
    /// Fails while the file is not open.
    Tessaro::VRESULT Write(const void* data, size_t size);
    Tessaro::VRESULT Close();

private:
    Tessaro::CFilePort mPort;
    u64 mPosition = 0;
};

} // namespace KSB
