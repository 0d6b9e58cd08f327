#pragma once

#include "tessaro/PresetService.h"

namespace ZEL {

/// Stores a new `ZELPresetService00`, which the caller ends with `Destroy`.
Tessaro::VRESULT CreatePresetService(void** out);

} // namespace ZEL
