// The start and the shut-down of `CVTranscoderEngine`. Both run under the creation lock, which keeps every
// other thread away from the engine.

#include "engine/TranscoderEngine.h"
#include "platform/foundation/Foundation.h"
#include "platform/foundation/PathUtilities.h"
#include "services/BuiltInServices.h"
#include "services/ErrorManager.h"
#include "services/HostFolders.h"
#include "services/ServicesManager.h"
#include "tessaro/properties/PropertyLibrary.h"
#include "tessaro/support/ScopeExit.h"

namespace Tessaro {
namespace {

/// False when the hook has taken the table away.
bool InstallMemoryServiceThrough(VAcquireHook hook)
{
    void* table = nullptr;
    CreateMemoryServices(VMemoryServices00::kServiceVersion, &table);
    // Runs on the way out, after the hook has had its chance to replace the table, so what is
    // installed is the hook's choice. That includes null, for which the function answers false.
    const ScopeExit install([&] { InstallMemoryService(static_cast<VMemoryServices00*>(table)); });
    if (hook)
        hook(VMemoryServices00::kServiceName, VMemoryServices00::kServiceVersion, &table);
    return table != nullptr;
}

Library LoadPresetReader(IVServicesManager& services)
{
    const std::u16string folder = ApplicationFolder(ScopedService<VHostServices02>(&services).get());
    // Without an application folder there is no path to load from, and the engine gets an empty
    // library.
    return folder.empty() ? Library() : Library(PathUtilities::AddTrailingslash(folder) + kPresetReaderLibrary);
}

} // namespace

VInterfacePtr<CVTranscoderEngine> CVTranscoderEngine::GetInstance(VAcquireHook hook)
{
    // `GetSharedServicesManager` takes the same lock again on this thread, so it must be one that
    // its holder can enter twice.
    const VCriticalSectionLock lock(sCreationLock);
    // A running engine is shared by adding a reference, and the hook of this call is not used.
    if (sInstance)
        return Retain(sInstance);
    if (!InstallMemoryServiceThrough(hook))
        return nullptr;
    const auto services = GetSharedServicesManager(hook);
    return services ? Start(services) : nullptr;
}

VInterfacePtr<IVServicesManager> CVTranscoderEngine::GetSharedServicesManager(VAcquireHook hook)
{
    const VCriticalSectionLock lock(sCreationLock);
    // Made once per process. An exception while making it is caught, so the pointer is read again
    // below and may still be null.
    if (!GetProcessServicesManager())
        Guarded([] { SetProcessServicesManager(Make<CVServicesManager>()); });
    const auto services = GetProcessServicesManager();
    // Also applies to a manager that already exists: a later hook replaces the earlier one, while
    // a null hook leaves it alone.
    if (services && hook)
        services->SetAcquireHook(hook);
    return services;
}

VInterfacePtr<CVTranscoderEngine> CVTranscoderEngine::Start(VInterfacePtr<IVServicesManager> services)
{
    ZELFoundation::Initialize(services.get());
    // If the constructor throws, no engine exists to shut itself down, so the foundation and the
    // process's manager are undone here by hand.
    if (Guarded([&] { sInstance = new CVTranscoderEngine(services); }) != kOK) {
        ZELFoundation::Terminate(services.get());
        SetProcessServicesManager(nullptr);
        return nullptr;
    }
    // An engine that fails from here on is undone by its own shut-down.
    const auto engine = Adopt(sInstance);
    // On failure the reference held by `engine` is dropped on return, which sets off that
    // shut-down.
    return engine->Initialize() == kOK ? engine : nullptr;
}

// Members are initialized in the order of their declaration. `mPresetReader` must therefore be
// declared before `mServices`, because `services` is empty once it has been moved.
CVTranscoderEngine::CVTranscoderEngine(VInterfacePtr<IVServicesManager> services)
    : mPresetReader(LoadPresetReader(*services)), mServices(std::move(services))
{
}

VRESULT CVTranscoderEngine::Initialize()
try {
    InitializeZELProperties(mServices.get());
    mErrorManager.emplace(mServices.get());
    mErrorManagerShare = ShareErrorManager();
    mCodecs = CVCodecRegistry::GetInstance();
    if (!mCodecs)
        return kErrMemoryNotAvailable;
    // The registry may already hold codecs when the engine gets it. Plug-ins are loaded only into
    // an empty one, so they are not loaded a second time.
    if (mCodecs->GetCodecCount() == 0)
        mCodecs->LoadCodecPlugins(*mServices);
    mWriters.LoadWriterPlugins(*mServices, mLibraries);
    return kOK;
} catch (...) {
    // Whatever is thrown above, by a plug-in too, becomes a plain code, which `Start` answers with
    // a null engine.
    return kErrEngineStartFailed;
}

void CVTranscoderEngine::Shutdown()
{
    // The components go first, while the services are still up. The steps after that still use
    // `mServices`, so the process's manager is cleared last.
    mComponents = {};
    mCodecs.Release();
    TerminateZELProperties(mServices.get());
    ZELFoundation::Terminate(mServices.get());
    mErrorManager.reset();
    mErrorManagerShare.reset();
    SetProcessServicesManager(nullptr);
}

} // namespace Tessaro
