#pragma once

#include "tessaro/Engine.h"

#include <string>

namespace Tessaro {

/// A writer library, and the file types that it contributes to the engine's list.
struct VWriterRecord {
    std::u16string libraryPath;
    u32 capabilities = 0;
    /// In the library's order. Their `firstIndex` depends on the other libraries, and is not set here.
    std::vector<VFileTypeRecord> fileTypes;
};

} // namespace Tessaro
