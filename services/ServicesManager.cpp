#include "services/ServicesManager.h"

#include "services/BuiltInServices.h"
#include "services/CodecInfoServices.h"
#include "services/ErrorManager.h"
#include "services/PresetService.h"
#include "services/VerbixService.h"
#include "tessaro/CodecServices.h"
#include "tessaro/support/Lookup.h"

#include <mutex>
#include <string_view>

namespace Tessaro {
namespace {

/// How one service is handed out and taken back.
struct ServiceEntry {
    VRESULT (*acquire)(u32 version, void** service, u64 hostData);
    VRESULT (*release)(u32 version, void** service);
};

template <VRESULT (*Create)(u32 version, void** out)>
VRESULT WithoutHostData(u32 version, void** service, u64)
{
    return Create(version, service);
}

/// A release that reads the caller's pointer refuses a null one.
template <VRESULT (*Release)(u32 version, void** service)>
VRESULT Given(u32 version, void** service)
{
    return service ? Release(version, service) : kErrInvalidServicePointer;
}

/// The table may be the hook's own, so all that is known of it is where its memory came from.
VRESULT FreeTable(u32, void** service)
{
    ::operator delete(std::exchange(*service, nullptr));
    return kOK;
}

VRESULT ReleaseVerbixService(u32, void** service)
{
    if (*service)
        static_cast<ZELVerbixService*>(*service)->Release();
    return kOK;
}

VRESULT AcquirePresetService(u32, void** service, u64)
{
    return ZEL::CreatePresetService(service);
}

VRESULT ReleasePresetService(u32, void** service)
{
    if (*service)
        static_cast<ZEL::ZELPresetService00*>(*service)->Destroy();
    return kOK;
}

constexpr std::pair<std::string_view, ServiceEntry> kServices[] = {
    {VHostServices02::kServiceName, {WithoutHostData<CreateHostServices>, Given<FreeTable>}},
    {VMemoryServices00::kServiceName, {WithoutHostData<CreateMemoryServices>, Given<FreeTable>}},
    {VHintServices00::kServiceName, {CreateHintServices, Given<FreeTable>}},
    {VAdvanceHintServices00::kServiceName, {WithoutHostData<CreateAdvanceHintServices>, Given<FreeTable>}},
    {IVErrorManager::kServiceName, {WithoutHostData<AcquireErrorManagerService>, ReleaseErrorManagerService}},
    {ZELVerbixService::kServiceName, {WithoutHostData<CreateVerbixService>, Given<ReleaseVerbixService>}},
    {ZEL::ZELPresetService00::kServiceName, {AcquirePresetService, Given<ReleasePresetService>}},
    {VCodecInfoServices00::kServiceName, {WithoutHostData<CreateCodecInfoServices>, Given<FreeTable>}},
    {VMCCodecInfoServices01::kServiceName, {WithoutHostData<CreateCodecInfoServices>, Given<FreeTable>}},
    // Only a hook can supply these. The first is never handed out, so nothing is taken back either.
    {"Tess String Resource Service", {Always<kOK>, Always<kOK>}},
    {"Tess Preset Caching Service", {Always<kErrUnknownService>, Given<FreeTable>}},
    {"Tess Log Service", {Always<kErrUnknownService>, Given<FreeTable>}},
};

std::mutex sProcessManagerLock;
VInterfacePtr<CVServicesManager> sProcessManager;

} // namespace

VRESULT CVServicesManager::AcquireService(const char* name, u32 version, void** service)
{
    if (!name)
        return kErrNullArgument;

    const auto entry = Lookup(kServices, name);
    const VRESULT result = Guarded(
        [&] {
            if (!entry)
                return kErrUnknownService;
            try {
                return entry->acquire(version, service, mHostData);
            } catch (...) {
                // Whatever the pointer held before would look like a table to the hook.
                if (service)
                    *service = nullptr;
                throw;
            }
        },
        kErrMemoryNotAvailable);
    try {
        if (const VAcquireHook hook = mHook)
            hook(name, version, service);
    } catch (...) {
        // The caller will never learn that it was given a service.
        if (result == kOK)
            ReleaseService(name, version, service);
        throw;
    }
    return result;
}

VRESULT CVServicesManager::ReleaseService(const char* name, u32 version, void** service)
{
    if (!name)
        return kErrNullArgument;

    const auto entry = Lookup(kServices, name);
    if (!entry)
        return kErrUnknownService;
    return entry->release(version, service);
}

VRESULT CVServicesManager::SetAcquireHook(VAcquireHook hook)
{
    mHook = hook;
    return kOK;
}

VRESULT CVServicesManager::GetAcquireHook(VAcquireHook* out)
{
    return Store(out, mHook);
}

u64 CVServicesManager::GetHostData()
{
    return mHostData;
}

VRESULT CVServicesManager::SetHostData(u64 data)
{
    mHostData = data;
    return kOK;
}

VInterfacePtr<CVServicesManager> GetProcessServicesManager()
{
    const std::lock_guard lock(sProcessManagerLock);
    return sProcessManager;
}

void SetProcessServicesManager(VInterfacePtr<CVServicesManager> manager)
{
    const std::lock_guard lock(sProcessManagerLock);
    std::swap(sProcessManager, manager);
}

} // namespace Tessaro
