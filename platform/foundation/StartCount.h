#pragma once

#include "tessaro/Types.h"

#include <atomic>

namespace Tessaro {

/// The starts of a library that no stop has matched yet. Any thread may call.
class StartCount {
public:
    void Start() { ++mStarts; }

    /// False when there is no start to match.
    bool Stop()
    {
        for (u32 starts = mStarts; starts > 0;) {
            if (mStarts.compare_exchange_weak(starts, starts - 1))
                return true;
        }
        return false;
    }

    bool IsRunning() const { return mStarts > 0; }

private:
    std::atomic<u32> mStarts = 0;
};

} // namespace Tessaro
