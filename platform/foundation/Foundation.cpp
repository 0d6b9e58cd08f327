#include "platform/foundation/Foundation.h"

#include "platform/foundation/StartCount.h"

using namespace Tessaro;

namespace ZELFoundation {
namespace {

StartCount sStarts;

} // namespace

VRESULT Initialize(IVServicesManager*)
{
    sStarts.Start();
    return kOK;
}

VRESULT Terminate(IVServicesManager*)
{
    return sStarts.Stop() ? kOK : kErrEngineNotInitialized;
}

} // namespace ZELFoundation
