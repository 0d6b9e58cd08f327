// The library's trace line and debug switches. Any thread may call.
#pragma once

#include "tessaro/Types.h"

#include <string_view>

namespace Tessaro {

/// Writes one line to the host's trace facility, if that has the library's category switched on.
void Trace(std::string_view message);

/// The same, with " Error code: " and `code` appended.
void TraceError(std::string_view message, i64 code);

/// A switch of the host's debug database; a text that is neither "true" nor "false" reads as false.
bool GetDebugSwitch(std::string_view key, bool fallback);

} // namespace Tessaro
