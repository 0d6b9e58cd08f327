#pragma once

#include "tessaro/host/Records.h"

namespace Host {

/// What the library is given to reach this host: the way to its basic suite, and through that to all others.
/// A suite function answers `kHostFailed` for an id, an index or an identifier that it does not know.
exportStdParms StandardParameters();

} // namespace Host
