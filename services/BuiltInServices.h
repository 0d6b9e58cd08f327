// The factories of the built-in service tables, whose entries give neutral answers.
//
// Each stores a new table from the global `operator new`. A null `out` answers `kErrInvalidServicePointer`; a
// version that is not served answers `kErrInvalidServiceVersion` and leaves `*out` alone.
#pragma once

#include "tessaro/HintServices.h"
#include "tessaro/HostServices.h"

#include <new>

namespace Tessaro {

/// Those two answers, for a factory that serves the versions up to `newestVersion`; otherwise 0.
constexpr VRESULT CheckServiceRequest(u32 version, u32 newestVersion, void** out)
{
    if (!out)
        return kErrInvalidServicePointer;
    return version <= newestVersion ? kOK : kErrInvalidServiceVersion;
}

/// The whole of such a factory. A table also serves the requests for every version before its own.
template <class Table>
VRESULT HandOutCopy(const Table& table, u32 version, void** out)
{
    if (const VRESULT result = CheckServiceRequest(version, Table::kServiceVersion, out); result != kOK)
        return result;
    *out = new (std::nothrow) Table(table);
    return *out ? kOK : kErrInvalidServicePointer;
}

/// An entry of any signature that answers `kResult` and does nothing else.
template <VRESULT kResult, class... Arguments>
VRESULT Always(Arguments...)
{
    return kResult;
}

VRESULT CreateHostServices(u32 version, void** out);

VRESULT CreateMemoryServices(u32 version, void** out);
void DeleteMemoryServices(VMemoryServices00* table);

/// `hostData` becomes the service's context.
VRESULT CreateHintServices(u32 version, void** out, u64 hostData);
VRESULT CreateAdvanceHintServices(u32 version, void** out);

} // namespace Tessaro
