// The host framework's counted interfaces, and how they are held.
#pragma once

#include "tessaro/Guid.h"
#include "tessaro/support/CountedPtr.h"

#include <exception>

namespace KSB {

class TESSARO_API Exception : public std::exception {};

class TESSARO_API NullInterfaceException : public Exception {
public:
    const char* what() const noexcept override { return "A NULL interface pointer has been dereferenced."; }
};

/// The base of the framework's interfaces. Its positions differ from the engine's `IVUnknown`.
struct IInterface {
    virtual u32 AddRef() = 0;
    virtual u32 Release() = 0;
    virtual void Reserved2() {}
    /// Stores the interface with a new reference, or answers a negative number.
    virtual i32 QueryInterface(const Tessaro::_VGUID& iid, void** out) = 0;

protected:
    ~IInterface() = default;
};

template <class Interface>
using InterfaceRef = Tessaro::CountedPtr<Interface, NullInterfaceException>;

/// Another interface of `object`; empty when that is empty or does not offer it.
template <class Interface, class From>
InterfaceRef<Interface> QueryRef(const InterfaceRef<From>& object)
{
    void* found = nullptr;
    if (!object || object->QueryInterface(Interface::kIID, &found) < 0)
        return nullptr;
    return InterfaceRef<Interface>::Adopt(static_cast<Interface*>(found));
}

} // namespace KSB
