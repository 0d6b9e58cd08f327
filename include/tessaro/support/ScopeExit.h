#pragma once

#include <utility>

namespace Tessaro {

/// Runs a clean-up, which must not throw, however the scope is left.
template <class CleanUp>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(CleanUp cleanUp) : mCleanUp(std::move(cleanUp)) {}
    ~ScopeExit() { mCleanUp(); }

    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    CleanUp mCleanUp;
};

} // namespace Tessaro
