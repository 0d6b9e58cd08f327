// Facts about the machine and the process.
#pragma once

#include "tessaro/Types.h"

#include <filesystem>
#include <optional>

namespace Tessaro::System {

/// The processors that the calling thread may run on; all that are present when the system cannot say.
u32 ProcessorCount();
u64 PhysicalMemoryBytes();
u64 CurrentThreadID();
/// Where the running program was started from, also once its file there is replaced or removed.
std::filesystem::path ExecutablePath();
bool IsStandardErrorATerminal();

/// `$XDG_CONFIG_HOME` as it is now; by default ".config" in the user's home.
std::filesystem::path ConfigurationFolder();

/// What this process may still write in `folder`; nothing when the folder cannot be reached.
std::optional<u64> FreeSpaceBytes(const std::filesystem::path& folder);

} // namespace Tessaro::System
