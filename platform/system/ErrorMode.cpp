#include "platform/system/ErrorMode.h"

#include <atomic>

namespace Tessaro::System {
namespace {

std::atomic<u32> sErrorMode = kReportCriticalErrors;

} // namespace

u32 SetErrorMode(u32 mode)
{
    return sErrorMode.exchange(mode);
}

u32 GetErrorMode()
{
    return sErrorMode;
}

} // namespace Tessaro::System
