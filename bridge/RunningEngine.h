#pragma once

#include "tessaro/Engine.h"

namespace ZELWrapper {

/// An uncounted link to the engine that the bridge runs between `Initialize` and `Shutdown`.
/// Exporter thread only.
class RunningEngine {
public:
    /// Does nothing while the engine runs. A start that fails leaves it stopped.
    static void Start();
    static void Stop();
    static RunningEngine Current();

    /// False once this very engine has stopped, even if another was started since. Its plug-in libraries may
    /// be unloaded by then, so nothing that came from them may be touched.
    bool IsRunning() const;

    /// Only while it runs.
    Tessaro::IVTranscoderEngine6& Engine() const { return *mEngine; }
    Tessaro::IVServicesManager& Services() const { return *mServices; }

private:
    static RunningEngine sCurrent;

    Tessaro::IVTranscoderEngine6* mEngine = nullptr;
    Tessaro::IVServicesManager* mServices = nullptr;
    u32 mStartNumber = 0;
};

} // namespace ZELWrapper
