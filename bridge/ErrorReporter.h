#pragma once

#include "tessaro/ServicesManager.h"
#include "tessaro/support/HostConnection.h"

#include <string>

namespace ZELWrapper {

/// Tells the user of a failure, through the host's error suite. A host without one is told nothing.
class ErrorReporter {
public:
    struct EngineErrorInfo {
        u32 severity = 0;
        std::u16string text;
    };

    /// Both outlive the reporter; `services` may be null.
    ErrorReporter(const HostConnection& host, Tessaro::IVServicesManager* services)
        : mHost(host), mServicesManager(services)
    {
    }

    /// Under the application's title. An empty message becomes the text for an unknown error.
    void ReportError(u32 eventType, const std::u16string& message) const;
    /// With the error manager's message and severity for `code`.
    void ReportEngineError(Tessaro::VRESULT code) const;
    EngineErrorInfo GetEngineErrorInfo(Tessaro::VRESULT code) const;

    /// Leaves `code` with the error manager; a `message` then stands in for its standard text.
    void SetLastError(Tessaro::VRESULT code, const char16_t* message) const;

private:
    const HostConnection& mHost;
    Tessaro::IVServicesManager* mServicesManager;
};

} // namespace ZELWrapper
