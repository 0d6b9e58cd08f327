#pragma once

#include "tessaro/Engine.h"
#include "tessaro/support/HostConnection.h"

#include <functional>

namespace ZELWrapper {

/// What the parameter code is handed by its exporter instance, which outlives it.
struct ParamContext {
    const HostConnection& host;
    Tessaro::IVTranscoderEngine6& engine;
    Tessaro::IVServicesManager& services;
    /// Sends the host an event with the code's message.
    std::function<void(Tessaro::VRESULT)> reportEngineError;
};

} // namespace ZELWrapper
