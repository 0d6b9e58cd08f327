// The factories of the built-in service tables, whose entries give neutral answers.
//
// Each stores a new table from the global `operator new`. A null `out` answers `kErrInvalidServicePointer`; a
// version that is not served answers `kErrInvalidServiceVersion` and leaves `*out` alone.
#pragma once

#include "tessaro/HintServices.h"
#include "tessaro/HostServices.h"

namespace Tessaro {

/// Those two answers, for a factory that serves the versions up to `newestVersion`; otherwise 0.
constexpr VRESULT CheckServiceRequest(u32 version, u32 newestVersion, void** out)
{
    if (!out)
        return kErrInvalidServicePointer;
    return version <= newestVersion ? kOK : kErrInvalidServiceVersion;
}

VRESULT CreateHostServices(u32 version, void** out);

VRESULT CreateMemoryServices(u32 version, void** out);
void DeleteMemoryServices(VMemoryServices00* table);

/// `hostData` becomes the service's context.
VRESULT CreateHintServices(u32 version, void** out, u64 hostData);
VRESULT CreateAdvanceHintServices(u32 version, void** out);

} // namespace Tessaro
