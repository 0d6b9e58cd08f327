// The library's plain C exports.

#include "engine/TranscoderEngine.h"
#include "platform/framework/Application.h"

using namespace Tessaro;

i32 Initialize()
{
    KSB::Foundation::Initialize();
    return 0;
}

i32 Terminate()
{
    KSB::Foundation::Terminate();
    return 0;
}

VRESULT CreateTranscoderEngine(IVTranscoderEngine** out, VAcquireHook hook)
{
    if (!out)
        return kErrNullArgument;
    try {
        return HandOut(out, CVTranscoderEngine::GetInstance(hook));
    } catch (...) {
        return kErrUnknown;
    }
}

VRESULT GetServiceManager(IVServicesManager** out, VAcquireHook hook)
{
    return out ? HandOut(out, CVTranscoderEngine::GetSharedServicesManager(hook)) : kErrNullArgument;
}
