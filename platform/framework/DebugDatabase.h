#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace mxocore::debug {

/// The host's debug switches, as UTF-8 texts by key. Any thread may call.
class DebugDatabase {
public:
    static DebugDatabase& Instance();

    void Set(std::string_view key, std::string_view value);
    /// `fallback` for a key that was never set.
    std::string Get(std::string_view key, std::string_view fallback) const;

private:
    mutable std::mutex mLock;
    std::map<std::string, std::string, std::less<>> mEntries;
};

} // namespace mxocore::debug
