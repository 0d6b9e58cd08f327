#pragma once

#include "tessaro/Unknown.h"

namespace Tessaro {

/// Called after every request, whatever its result, with the requester's own out-pointer: the host may replace
/// entries of the table there, or the table itself by one from the global `operator new`.
/// What it throws reaches the requester, who is then left without the service.
using VAcquireHook = void (*)(const char* name, u32 version, void** service);

/// Hands out services by exact name and version. Each service type names its own in `kServiceName` and
/// `kServiceVersion`; `ScopedService` (support/ScopedService.h) does the rest.
struct IVServicesManager : IVUnknown {
    /// The only identifier that a manager answers; it does not answer `IVUnknown`'s.
    static constexpr _VGUID kIID = ParseGUID("178A70EE-0BB9-489E-84BF-8F612D4CBE23");

    /// A request that is refused, for its name or its version, leaves `*service` as it was; one that fails on
    /// its way, for want of memory say, leaves null there. Either way the hook is called after it.
    virtual VRESULT AcquireService(const char* name, u32 version, void** service) = 0;
    /// Gives a service back under the name it was acquired by. It may outlive the manager until then. A null
    /// `service` answers 0xC0090003, except under "Tess String Resource Service", which hands out nothing and
    /// so takes nothing back: 0.
    virtual VRESULT ReleaseService(const char* name, u32 version, void** service) = 0;
    /// Null removes the hook. Do not call while another thread acquires a service.
    virtual VRESULT SetAcquireHook(VAcquireHook hook) = 0;
    virtual VRESULT GetAcquireHook(VAcquireHook* out) = 0;
};

struct IVServicesManager01 : IVServicesManager {
    /// The creator's own word; it becomes the context of every hint service that this manager builds.
    virtual u64 GetHostData() = 0;
    virtual VRESULT SetHostData(u64 data) = 0;
};

} // namespace Tessaro
