#pragma once

#include "tessaro/host/HostTypes.h"
#include "tessaro/host/InterfaceRef.h"

#include <atomic>

namespace Host {

/// Counting and lookup for the host framework's interfaces, whose positions and answers differ from the
/// engine's. An object starts with one reference (see `MakeRef`), and offers the interfaces that have a `kIID`.
template <class... Interfaces>
class Counted : public Interfaces... {
public:
    u32 AddRef() override { return ++mReferences; }

    u32 Release() override
    {
        const u32 left = --mReferences;
        if (left == 0)
            delete this;
        return left;
    }

    i32 QueryInterface(const Tessaro::_VGUID& iid, void** out) override
    {
        *out = nullptr;
        if (!(Offer<Interfaces>(iid, out) || ...))
            return kHostFailed;
        AddRef();
        return kHostOK;
    }

protected:
    /// Its positions come after those of the first interface.
    virtual ~Counted() = default;

private:
    template <class Interface>
    bool Offer([[maybe_unused]] const Tessaro::_VGUID& iid, void** out)
    {
        if constexpr (requires { Interface::kIID; }) {
            if (iid == Interface::kIID)
                *out = static_cast<Interface*>(this);
        }
        return *out != nullptr;
    }

    std::atomic<u32> mReferences = 1;
};

template <class T, class... Arguments>
KSB::InterfaceRef<T> MakeRef(Arguments&&... arguments)
{
    return KSB::InterfaceRef<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

} // namespace Host
