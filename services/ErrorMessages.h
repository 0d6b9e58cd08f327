#pragma once

#include "tessaro/Results.h"

namespace Tessaro {

/// The localisation key of what the user is told about `code`; that of an unknown error for a code without one.
const char* MessageKeyOf(VRESULT code);

} // namespace Tessaro
