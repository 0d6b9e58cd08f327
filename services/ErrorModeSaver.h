#pragma once

#include "platform/system/ErrorMode.h"

namespace Tessaro {

/// While this lives, a library that does not load fails silently, on every thread.
class VErrorModeSaver {
public:
    VErrorModeSaver() : mPrevious(System::SetErrorMode(System::kFailCriticalErrors)) {}
    ~VErrorModeSaver() { System::SetErrorMode(mPrevious); }

    VErrorModeSaver(const VErrorModeSaver&) = delete;
    VErrorModeSaver& operator=(const VErrorModeSaver&) = delete;

private:
    u32 mPrevious;
};

} // namespace Tessaro
