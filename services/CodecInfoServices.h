#pragma once

#include "tessaro/Results.h"

namespace Tessaro {

/// The factory behind both codec-info service names: version 0 gives a `VCodecInfoServices00`, version 1 a
/// `VMCCodecInfoServices01`. The table comes from the global `operator new`.
VRESULT CreateCodecInfoServices(u32 version, void** out);

} // namespace Tessaro
