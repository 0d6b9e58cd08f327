#pragma once

#include "services/BuiltInServices.h"
#include "services/ErrorManager.h"
#include "services/ServicesManager.h"
#include "tessaro/support/ScopedService.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {

/// Installs a fresh built-in memory table, whose entries a test may then replace.
inline VMemoryServices00& InstallBuiltInMemoryService()
{
    void* table = nullptr;
    CreateMemoryServices(0, &table);
    InstallMemoryService(static_cast<VMemoryServices00*>(table));
    return *static_cast<VMemoryServices00*>(table);
}

/// A process-wide services manager without an engine.
struct ManagerFixture : testing::Test {
    ManagerFixture() { SetProcessServicesManager(manager); }

    ~ManagerFixture() override
    {
        DestroyErrorManager();
        SetProcessServicesManager(nullptr);
    }

    template <class Service>
    ScopedService<Service> Acquire() const
    {
        return ScopedService<Service>(manager.get());
    }

    VMemoryServices00& memory = InstallBuiltInMemoryService();
    VInterfacePtr<CVServicesManager> manager = Make<CVServicesManager>();
};

} // namespace Tessaro::Testing
