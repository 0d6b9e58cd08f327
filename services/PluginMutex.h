#pragma once

#include <boost/thread/lock_types.hpp>
#include <boost/thread/recursive_mutex.hpp>

namespace Tessaro {

/// Serialises loading plug-ins and beginning and ending their passes, for the hosts that need it.
boost::recursive_mutex& GetGlobalPluginMutex();

using PluginLock = boost::unique_lock<boost::recursive_mutex>;

/// Holds that mutex when the host is a serial application, and nothing otherwise.
[[nodiscard]] PluginLock LockPluginsIfSerial();

} // namespace Tessaro
