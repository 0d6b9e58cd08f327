#pragma once

#include "tessaro/Types.h"

#include <mutex>

namespace Tessaro {

/// A lock that its owner may enter again, with a count of the entries.
class VCriticalSection {
public:
    void lock()
    {
        mMutex.lock();
        ++mDepth;
    }

    void unlock()
    {
        --mDepth;
        mMutex.unlock();
    }

    /// Only for the thread that holds the lock.
    u32 Depth() const { return mDepth; }

private:
    std::recursive_mutex mMutex;
    u32 mDepth = 0;
};

using VCriticalSectionLock = std::lock_guard<VCriticalSection>;

} // namespace Tessaro
