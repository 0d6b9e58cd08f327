#pragma once

#include "platform/host/Listener.h"

namespace Sample {

/// Follows the library's work for a user at a terminal: keeps its messages, draws a progress bar, and turns
/// Ctrl-C into a cancel.
class Console final : public Host::Listener {
public:
    /// For the export: from now on a signal cancels it, where it would have ended the process and left a
    /// partial file behind.
    static void CatchSignals();

    HostResult OnProgress(f32 fraction) override;
    void OnEvent(const Host::Event& event) override;

    void EraseProgressBar();

    /// Throws `failure` unless `succeeded`, together with what the library has reported.
    void Expect(bool succeeded, const std::string& failure) const;

private:
    int mPercentShown = -1;
    std::string mMessages;
};

} // namespace Sample
