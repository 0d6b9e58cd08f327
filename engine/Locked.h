#pragma once

#include "tessaro/support/CriticalSection.h"
#include "tessaro/support/Exceptions.h"

namespace Tessaro {

/// `Guarded`, with `section` held while `body` runs.
template <class Body>
VRESULT Locked(VCriticalSection& section, Body&& body) noexcept
{
    return Guarded([&] {
        const VCriticalSectionLock lock(section);
        return body();
    });
}

} // namespace Tessaro
