#pragma once

#include "tessaro/ServicesManager.h"

namespace Tessaro {

/// Both the engine and the bridge start the property library, so starts and stops are counted. A stop without
/// a start answers `kErrEngineNotInitialized`.
VRESULT InitializeZELProperties(IVServicesManager* services);
VRESULT TerminateZELProperties(IVServicesManager* services);

} // namespace Tessaro
