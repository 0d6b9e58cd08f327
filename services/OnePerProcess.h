#pragma once

#include "tessaro/support/CriticalSection.h"
#include "tessaro/support/RefCounted.h"

namespace Tessaro {

/// A counted class of which the process has one object at most.
///
/// The object is looked up, created and released under one lock. So nobody is handed an object whose last
/// reference is on its way out, and a new one is not made until the old one is gone.
template <class Self, class Interface>
class OnePerProcess : public RefCounted<Self, Interface> {
public:
    u32 Release() override
    {
        const VCriticalSectionLock lock(sCreationLock);
        return RefCounted<Self, Interface>::Release();
    }

    void Destroy() override
    {
        sInstance = nullptr;
        RefCounted<Self, Interface>::Destroy();
    }

protected:
    static inline VCriticalSection sCreationLock;
    /// Holds no reference. Set by whoever creates the object.
    static inline Self* sInstance = nullptr;
};

} // namespace Tessaro
