#pragma once

#include "tessaro/ServicesManager.h"

/// Both the engine and the bridge start the foundation library, so starts and stops are counted.
namespace ZELFoundation {

Tessaro::VRESULT Initialize(Tessaro::IVServicesManager* services);
/// `kErrEngineNotInitialized` when no start is left to match.
Tessaro::VRESULT Terminate(Tessaro::IVServicesManager* services);

} // namespace ZELFoundation
