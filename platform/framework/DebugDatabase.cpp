#include "platform/framework/DebugDatabase.h"

namespace mxocore::debug {

DebugDatabase& DebugDatabase::Instance()
{
    static DebugDatabase database;
    return database;
}

void DebugDatabase::Set(std::string_view key, std::string_view value)
{
    const std::lock_guard lock(mLock);
    mEntries[std::string(key)] = value;
}

std::string DebugDatabase::Get(std::string_view key, std::string_view fallback) const
{
    const std::lock_guard lock(mLock);
    const auto found = mEntries.find(key);
    return found != mEntries.end() ? found->second : std::string(fallback);
}

} // namespace mxocore::debug
