// The host's trace facility. Any thread may call.
#pragma once

#include "tessaro/Types.h"

#include <functional>
#include <string_view>

namespace mxocore::debug {

/// Switches on the levels of `category` from 1 up to `level`. Every category starts at 0, which is off.
void SetTraceLevel(std::string_view category, u32 level);
bool IsTraceEnabled(std::string_view category, u32 level);

/// Moves whenever a level is set, so that a caller can keep an answer of `IsTraceEnabled` until then.
u32 TraceChangeCount();

/// Is given one whole line at a time, and must not trace itself.
using TraceSink = std::function<void(std::string_view line)>;

/// An empty sink restores the default, the standard error.
void SetTraceSink(TraceSink sink);

/// Hands `line`, which ends with its line end, to the sink.
void WriteTrace(std::string_view line);

} // namespace mxocore::debug
