#pragma once

#include "tessaro/host/Records.h"

namespace Tessaro::Testing {

/// The way to `host` through proxies, which pass every call that an export makes through the recording:
/// "host.AcquireSuite(Marker Suite, 3)", "host.GetAudio(1920, 1)", "host.UpdateProgressFraction(0.5)".
/// A line leaves out pointers, and the id that a call starts with. A call that gives something back to the host
/// does so even when it is made to fail. A process can record only one host.
exportStdParms RecordedHost(exportStdParms host);

} // namespace Tessaro::Testing
