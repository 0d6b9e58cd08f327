// Old parameter sets name a frame rate by a code, whose meaning depends on the file type. A code that stands
// for no rate gives 0 ticks per frame.
#pragma once

#include "tessaro/host/HostTypes.h"

namespace ZELWrapper {

/// MPEG-2 and its disc formats.
HostTicks FrameRateCodeToTicks(i32 code);
HostTicks FrameRateCodeToTicksFlv(i32 code);
/// H.264 and MPEG-4.
HostTicks FrameRateCodeToTicksAvc(i32 code);

bool IsDropFrameRateCode(i32 code);

} // namespace ZELWrapper
