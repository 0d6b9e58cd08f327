#pragma once

#include "services/MemoryService.h"
#include "tessaro/ServicesManager.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/RefCounted.h"

#include <atomic>

namespace Tessaro {

/// Builds the built-in service of a name and shows it to the host's hook. Any thread may call.
class CVServicesManager final : public RefCounted<CVServicesManager, IVServicesManager01>,
                                public MemoryServiceAllocated {
public:
    static constexpr bool kAnswersUnknown = false;

    VRESULT AcquireService(const char* name, u32 version, void** service) override;
    VRESULT ReleaseService(const char* name, u32 version, void** service) override;
    VRESULT SetAcquireHook(VAcquireHook hook) override;
    VRESULT GetAcquireHook(VAcquireHook* out) override;
    u64 GetHostData() override;
    VRESULT SetHostData(u64 data) override;

private:
    std::atomic<u64> mHostData = 0;
    std::atomic<VAcquireHook> mHook = nullptr;
};

/// The engine's process-wide manager; empty while there is none. Any thread may call.
VInterfacePtr<CVServicesManager> GetProcessServicesManager();

/// Keeps `manager` in place of the one before it; null only lets go. One that is still kept when the library is
/// unloaded is released then.
void SetProcessServicesManager(VInterfacePtr<CVServicesManager> manager);

} // namespace Tessaro
