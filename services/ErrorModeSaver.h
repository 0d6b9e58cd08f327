#pragma once

#include "platform/system/ErrorMode.h"

#include <memory>

namespace Tessaro {

/// While this lives, a library that does not load fails silently, on every thread.
///
/// Replacing a saver by another puts back the mode that the first one found, and keeps the other's; replacing
/// it by itself changes nothing.
class VErrorModeSaver {
public:
    VErrorModeSaver() : mPrevious(std::make_unique<u32>(System::SetErrorMode(System::kFailCriticalErrors))) {}
    ~VErrorModeSaver() { Restore(); }

    VErrorModeSaver(const VErrorModeSaver&) = delete;
    VErrorModeSaver& operator=(const VErrorModeSaver&) = delete;
    VErrorModeSaver(VErrorModeSaver&& other) noexcept = default;

    VErrorModeSaver& operator=(VErrorModeSaver&& other) noexcept
    {
        if (&other != this) {
            Restore();
            mPrevious = std::move(other.mPrevious);
        }
        return *this;
    }

private:
    void Restore()
    {
        if (mPrevious)
            System::SetErrorMode(*mPrevious);
        mPrevious.reset();
    }

    /// Null once it has been handed on.
    std::unique_ptr<u32> mPrevious;
};

} // namespace Tessaro
