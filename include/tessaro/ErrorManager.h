#pragma once

#include "tessaro/Unknown.h"

namespace Tessaro {

constexpr u32 kSeverityWarning = 1;
constexpr u32 kSeverityError = 2;
constexpr u32 kSeverityNotice = 3;

/// Remembers the last reported failure and turns result codes into texts for the user. There is one per
/// process; it keeps no count and answers no identifier. Any thread may call it.
struct IVErrorManager : IVUnknown {
    static constexpr const char* kServiceName = "Tess Error Manager Service";
    static constexpr u32 kServiceVersion = 0;

    /// Returns once no other thread is inside the manager.
    virtual VRESULT Synchronize() = 0;
    /// A `message` is copied, and replaces the standard text of `code` until the next report. So a writer that
    /// refuses a host's value in its mediator, and reports here with the very code that it answers, has the
    /// host's event carry its message in place of the code's text ("Property Data Invalid!" for
    /// `kWarnPropertyDataInvalid`). A value outside a property's own range is refused before the writer hears
    /// of it, and its event carries the standard text.
    virtual VRESULT SetLastError(VRESULT code, u32 severity, const char16_t* source,
                                 const char16_t* message) = 0;
    virtual VRESULT GetLastError() = 0;
    /// A size query, with the length first. The second call gives the text that the first one measured, even
    /// when another thread has made a report in between.
    virtual VRESULT GetErrorString(VRESULT code, u32* length, char16_t* buffer) = 0;
    virtual u32 GetErrorSeverity(VRESULT code) = 0;
};

} // namespace Tessaro
