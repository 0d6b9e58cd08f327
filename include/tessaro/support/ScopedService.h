/*
 * Pairs a successful AcquireService with one ReleaseService on the same manager, which stays
 * referenced in between so that the release still has an object to call.
 */
#pragma once

#include "tessaro/ServicesManager.h"
#include "tessaro/support/InterfacePtr.h"

namespace Tessaro {

/// A service, acquired for the holder's lifetime. Empty when there is no manager or the request fails.
template <class Service>
class ScopedService {
public:
    explicit ScopedService(IVServicesManager* manager) : mManager(Retain(manager))
    {
        if (manager)
            mResult = manager->AcquireService(Service::kServiceName, Service::kServiceVersion, &mService);
        // Drops whatever a failed call stored, so that the destructor does not release it.
        if (mResult != kOK)
            mService = nullptr;
    }

    ~ScopedService()
    {
        // A service is only ever set through a non-null manager, so get() needs no check here.
        if (mService)
            mManager.get()->ReleaseService(Service::kServiceName, Service::kServiceVersion, &mService);
    }

    // A copy would release the same acquisition twice.
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    /// What the manager answered.
    VRESULT Result() const { return mResult; }

    Service* get() const { return static_cast<Service*>(mService); }
    Service* operator->() const { return &Required(get()); }
    Service& operator*() const { return Required(get()); }
    explicit operator bool() const { return mService != nullptr; }

private:
    VInterfacePtr<IVServicesManager> mManager;
    void* mService = nullptr;
    // Remains the answer when the manager is null, as no call replaces it.
    VRESULT mResult = kErrEngineNotInitialized;
};

} // namespace Tessaro
