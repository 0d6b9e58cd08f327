#pragma once

#include "tessaro/Types.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

namespace Host {

/// The objects that the library knows only by number, each belonging to one export. A handle is never 0 and is
/// not used twice. The table is locked; an object is for the thread of its export.
template <class T>
class HandleTable {
public:
    u32 Add(u32 exporterID, T object)
    {
        const std::lock_guard lock(mLock);
        mEntries.emplace(++mLastHandle, Entry{exporterID, std::move(object)});
        return mLastHandle;
    }

    /// Both throw `std::out_of_range` for an unknown handle.
    T& At(u32 handle)
    {
        const std::lock_guard lock(mLock);
        return mEntries.at(handle).object;
    }

    void Remove(u32 handle)
    {
        const std::lock_guard lock(mLock);
        if (mEntries.erase(handle) == 0)
            throw std::out_of_range("unknown handle");
    }

    void RemoveAllOf(u32 exporterID)
    {
        const std::lock_guard lock(mLock);
        std::erase_if(mEntries, BelongsTo(exporterID));
    }

    size_t CountOf(u32 exporterID)
    {
        const std::lock_guard lock(mLock);
        return static_cast<size_t>(std::ranges::count_if(mEntries, BelongsTo(exporterID)));
    }

private:
    struct Entry {
        u32 exporterID;
        T object;
    };

    static auto BelongsTo(u32 exporterID)
    {
        return [exporterID](const auto& entry) { return entry.second.exporterID == exporterID; };
    }

    std::mutex mLock;
    std::map<u32, Entry> mEntries;
    u32 mLastHandle = 0;
};

} // namespace Host
