#pragma once

#include "tessaro/Types.h"

#include <string>
#include <vector>

namespace Tessaro {

/// A codec library.
struct VCodecRecord {
    u32 kind = 0;
    u32 mediaFlags = 0;
    std::string entryPointName;
    std::u16string libraryPath;
    /// Of all its codecs, in the library's order.
    std::vector<std::u16string> formatNames;
};

} // namespace Tessaro
