#include "tessaro/properties/PropertyLibrary.h"

#include <mutex>

namespace Tessaro {

namespace {

std::mutex sLock;
u32 sStarts = 0;

} // namespace

VRESULT InitializeZELProperties(IVServicesManager*)
{
    const std::lock_guard lock(sLock);
    ++sStarts;
    return kOK;
}

VRESULT TerminateZELProperties(IVServicesManager*)
{
    const std::lock_guard lock(sLock);
    if (sStarts == 0)
        return kErrEngineNotInitialized;
    --sStarts;
    return kOK;
}

} // namespace Tessaro
