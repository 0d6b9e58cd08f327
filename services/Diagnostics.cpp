#include "services/Diagnostics.h"

#include "platform/framework/DebugDatabase.h"
#include "platform/framework/Trace.h"
#include "platform/system/Machine.h"

#include <mutex>
#include <optional>
#include <string>

namespace Tessaro {
namespace {

constexpr std::string_view kCategory = "ZELWrapper";
constexpr u32 kLevel = 6;

/// The facility's answer, kept until its change count moves.
class TraceSwitch {
public:
    bool IsOn()
    {
        const std::lock_guard lock(mLock);
        if (const u32 changes = mxocore::debug::TraceChangeCount(); changes != mAskedAt) {
            mAskedAt = changes;
            mOn = mxocore::debug::IsTraceEnabled(kCategory, kLevel);
        }
        return mOn;
    }

private:
    std::mutex mLock;
    std::optional<u32> mAskedAt;
    bool mOn = false;
};

TraceSwitch sSwitch;

std::string Field(std::string_view text)
{
    return '<' + std::string(text) + "> ";
}

} // namespace

void Trace(std::string_view message)
{
    if (!sSwitch.IsOn())
        return;
    mxocore::debug::WriteTrace(Field(std::to_string(System::CurrentThreadID())) + Field(kCategory) +
                               Field(std::to_string(kLevel)) + std::string(message) + "\r\n");
}

void TraceError(std::string_view message, i64 code)
{
    Trace(std::string(message) + " Error code: " + std::to_string(code));
}

bool GetDebugSwitch(std::string_view key, bool fallback)
{
    return mxocore::debug::DebugDatabase::Instance().Get(key, fallback ? "true" : "false") == "true";
}

} // namespace Tessaro
