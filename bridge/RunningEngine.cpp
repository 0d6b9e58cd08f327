#include "bridge/RunningEngine.h"

#include "bridge/HostServices.h"
#include "platform/foundation/Foundation.h"
#include "services/ErrorManager.h"
#include "services/ServicesManager.h"
#include "tessaro/properties/PropertyLibrary.h"
#include "tessaro/support/InterfacePtr.h"

namespace ZELWrapper {

using namespace Tessaro;

// Owns its two references, but not through holders: a host that exits without `Shutdown` must not have the
// engine shut down among the destructors of what it stands on.
RunningEngine RunningEngine::sCurrent;

void RunningEngine::Start()
{
    if (sCurrent.IsRunning())
        return;
    RememberUILanguage();

    VInterfacePtr<IVTranscoderEngine> created;
    CreateTranscoderEngine(created.Put(), HostServicesAcquireHook);
    auto engine = Query<IVTranscoderEngine6>(created);
    auto services = Fetch(engine, &IVTranscoderEngine::GetServicesManager);
    if (!services)
        return;

    ZELFoundation::Initialize(services.get());
    InitializeZELProperties(services.get());
    sCurrent.mEngine = engine.Detach();
    sCurrent.mServices = services.Detach();
    ++sCurrent.mStartNumber;
}

void RunningEngine::Stop()
{
    if (sCurrent.IsRunning()) {
        const auto engine = Adopt(std::exchange(sCurrent.mEngine, nullptr));
        const auto services = Adopt(std::exchange(sCurrent.mServices, nullptr));
        TerminateZELProperties(services.get());
        ZELFoundation::Terminate(services.get());
    }
    // The process has this manager until the engine is gone. One that the host still holds, perhaps through a
    // pipeline, goes on using the error manager.
    if (!GetProcessServicesManager())
        DestroyErrorManager();
}

RunningEngine RunningEngine::Current()
{
    return sCurrent;
}

bool RunningEngine::IsRunning() const
{
    return mEngine && sCurrent.mEngine && mStartNumber == sCurrent.mStartNumber;
}

} // namespace ZELWrapper
