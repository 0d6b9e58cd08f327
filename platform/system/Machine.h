// Facts about the machine and the process.
#pragma once

#include "tessaro/Types.h"

#include <filesystem>

namespace Tessaro::System {

u32 ProcessorCount();
u64 PhysicalMemoryBytes();
u64 CurrentThreadID();
std::filesystem::path ExecutablePath();

} // namespace Tessaro::System
