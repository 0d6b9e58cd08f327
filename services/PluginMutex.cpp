#include "services/PluginMutex.h"

#include "platform/framework/Application.h"

namespace Tessaro {

boost::recursive_mutex& GetGlobalPluginMutex()
{
    static boost::recursive_mutex mutex;
    return mutex;
}

PluginLock LockPluginsIfSerial()
{
    boost::unique_lock<boost::recursive_mutex> lock(GetGlobalPluginMutex(), boost::defer_lock);
    if (STH::IsSerialApplication())
        lock.lock();
    return lock;
}

} // namespace Tessaro
