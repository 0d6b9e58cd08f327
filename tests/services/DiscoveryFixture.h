#pragma once

#include "ManagerFixture.h"
#include "platform/framework/Registry.h"
#include "tessaro/ZELWrapper.h"
#include "tests/support/OtherProcess.h"
#include "tests/support/PluginSandbox.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {

/// A sandbox of plug-ins, and as much of a running engine as their discovery needs.
class DiscoveryFixture : public testing::Test {
protected:
    DiscoveryFixture()
    {
        InstallBuiltInMemoryService();
        mServices = Make<CVServicesManager>();
        mServices->SetAcquireHook(PluginSandbox::NameFolders);
    }

    ~DiscoveryFixture() override { ZELWrapper::SetPluginCacheKey({}); }

    /// Reads or changes the key at `path` below the base key, which must exist.
    static void VisitKey(const std::u16string& path, const std::function<void(KSB::RegistryKey)>& visit)
    {
        KSB::RegistryTransaction registry(KSB::RegistryTransaction::Access::kWrite);
        visit(registry.Root().Open(KSB::GetRegistryBaseKey() + path).value());
        registry.Commit();
    }

    void Touch(const std::filesystem::path& name) const
    {
        const auto path = mSandbox.Root() / name;
        last_write_time(path, last_write_time(path) + std::chrono::seconds(1));
    }

    PluginSandbox mSandbox;
    VInterfacePtr<IVServicesManager> mServices;
};

} // namespace Tessaro::Testing
