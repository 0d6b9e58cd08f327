#pragma once

#include "tessaro/host/RenderSuites.h"

#include <vector>

namespace Host {

class ExporterState;

/// One export run's way to the sequence's frames. The library never releases it; it goes with its exporter.
struct VideoRenderer {
    ExporterState& exporter;
    HostTicks ticksPerFrame;
    std::vector<u32> pixelFormats; ///< Those that the sequence can draw.
    RenderCompletionProc completion = nullptr;
    void* completionContext = nullptr;
    u32 lastRequestID = 0;
};

} // namespace Host
