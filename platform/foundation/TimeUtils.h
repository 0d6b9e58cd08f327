#pragma once

#include "tessaro/HostServices.h"

namespace Tessaro::TimeUtils {

/// Now, in UTC. Months and days count from 1; Sunday is day 0 of the week.
VSystemTime GetSystemTime();

} // namespace Tessaro::TimeUtils
