#pragma once

#include "tessaro/host/HostTypes.h"

#include <string>

namespace Host {

struct Event {
    u32 type; ///< `kHostEventInformation`, `kHostEventWarning` or `kHostEventError`.
    std::u16string title;
    std::u16string message;

    friend bool operator==(const Event&, const Event&) = default;
};

/// How a host's user follows an export and steers it. Called on the exporter thread. As it stands, it ignores
/// everything and lets the export run.
class Listener {
public:
    virtual ~Listener() = default;

    virtual void OnProgressText(const std::u16string& /*text*/) {}

    /// `kHostOK` goes on and `kHostPaused` leads to `WaitWhilePaused`. Any other answer, `kHostCancelled` for
    /// one, ends the export and becomes its result.
    virtual HostResult OnProgress(f32 /*fraction*/) { return kHostOK; }

    /// Returns when the export may go on.
    virtual void WaitWhilePaused() {}

    virtual void OnEvent(const Event& /*event*/) {}
};

} // namespace Host
