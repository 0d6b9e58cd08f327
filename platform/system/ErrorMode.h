// Whether the user is told, on the standard error, why a library that is there does not load.
#pragma once

#include "tessaro/Types.h"

namespace Tessaro::System {

constexpr u32 kReportCriticalErrors = 0;
constexpr u32 kFailCriticalErrors = 1;

/// Holds for the whole process. Answers the mode before.
u32 SetErrorMode(u32 mode);
u32 GetErrorMode();

} // namespace Tessaro::System
