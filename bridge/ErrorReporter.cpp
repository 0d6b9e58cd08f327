/*
 * Turns engine result codes and plain messages into events of the host's error suite. For a code,
 * the text and severity come from the engine's error manager, the severity picks the host's event
 * type, and the result leaves by the same path as a plain message. `SetLastError` goes the other
 * way and leaves a code with the error manager. The services are fetched anew on each call.
 */
#include "bridge/ErrorReporter.h"

#include "platform/framework/Localizer.h"
#include "services/Diagnostics.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/VerbixService.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/ScopedService.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

// Notices are raised as warnings. `ReportEngineError` sends a severity that is not listed here as
// information.
constexpr std::pair<u32, u32> kEventTypeOfSeverity[] = {
    {kSeverityWarning, kHostEventWarning},
    {kSeverityNotice, kHostEventWarning},
    {kSeverityError, kHostEventError},
};

} // namespace

void ErrorReporter::ReportError(u32 eventType, const std::u16string& message) const
{
    const std::u16string title = Localize("$$$/ZELWrapperInstance/ErrorEventTitle=Torvik Reel Press");
    const std::u16string text =
        message.empty() ? Localize("$$$/ZELWrapperInstance/UnknownErrorString=An unknown error occurred.")
                        : message;
    if (const auto* suite = mHost.FindSuite<ErrorSuite>())
        suite->ReportEvent(eventType, title.c_str(), text.c_str());
}

void ErrorReporter::ReportEngineError(VRESULT code) const
{
    // When the services cannot be had, the text stays empty, and `ReportError` then shows the text
    // for an unknown error.
    const EngineErrorInfo info = GetEngineErrorInfo(code);
    ReportError(Lookup(kEventTypeOfSeverity, info.severity).value_or(kHostEventInformation), info.text);
}

ErrorReporter::EngineErrorInfo ErrorReporter::GetEngineErrorInfo(VRESULT code) const
{
    EngineErrorInfo info;
    if (code == kOK)
        return info;
    if (!mServicesManager) {
        Trace("The function was called when the member mServicesManager was not valid.");
        return info;
    }

    const ScopedService<IVErrorManager> errorManager(mServicesManager);
    const ScopedService<ZELVerbixService> verbix(mServicesManager);
    if (errorManager && verbix) {
        // `GetErrorString` wants the length before the buffer, the reverse of what `AskText` hands
        // over.
        AskText(info.text,
                [&](char16_t* text, u32* length) { errorManager->GetErrorString(code, length, text); });
        info.severity = errorManager->GetErrorSeverity(code);
    }
    return info;
}

void ErrorReporter::SetLastError(VRESULT code, const char16_t* message) const
{
    if (const ScopedService<IVErrorManager> errorManager{mServicesManager})
        errorManager->SetLastError(code, kSeverityError, nullptr, message);
}

} // namespace ZELWrapper
