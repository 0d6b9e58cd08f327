#pragma once

#include "tessaro/Unknown.h"
#include "tessaro/support/Exceptions.h"
#include "tessaro/support/InterfacePtr.h"

#include <atomic>

namespace Tessaro {

/// Counting and interface lookup for the class `Self`, which implements `Interfaces`.
///
/// An object starts with one reference, its creator's: `Make` (InterfacePtr.h) adopts it; `HandOut`
/// (InterfacePtr.h) and `Store` (Exceptions.h) pass objects and values out through out-pointers. It answers the
/// identifier of each interface, of all that they extend, and of `IVUnknown`; a class that must not answer the
/// last hides `kAnswersUnknown`.
template <class Self, class... Interfaces>
class RefCounted : public Interfaces... {
public:
    static constexpr bool kAnswersUnknown = true;

    VRESULT QueryInterface(const _VGUID& iid, void** out) override
    {
        if (!out)
            return kErrNullArgument;
        *out = nullptr;
        if (iid == IVUnknown::kIID && !Self::kAnswersUnknown)
            return kWarnNoInterface;
        if (!(Offer<Interfaces>(iid, out) || ...))
            return kWarnNoInterface;
        AddRef();
        return kOK;
    }

    u32 AddRef() override { return mReferences.fetch_add(1, std::memory_order_relaxed) + 1; }

    u32 Release() override
    {
        const u32 left = mReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            Destroy();
        return left;
    }

    /// The deleting destructor. It takes the one position after the first interface's last, where a virtual
    /// destructor would take two. A class derived from `Self` overrides it to delete itself.
    virtual void Destroy()
    {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
        delete static_cast<Self*>(this);
#pragma GCC diagnostic pop
    }

protected:
    RefCounted() = default;
    /// For a class whose creator takes its first reference itself, or not at all.
    explicit RefCounted(u32 references) : mReferences(references) {}
    RefCounted(const RefCounted&) : Interfaces()... {}
    RefCounted& operator=(const RefCounted&) = delete;
    ~RefCounted() = default;

private:
    template <class Interface>
    static constexpr bool Names(const _VGUID& iid)
    {
        if constexpr (requires { typename Interface::Extends; })
            return iid == Interface::kIID || Names<typename Interface::Extends>(iid);
        else
            return iid == Interface::kIID || iid == IVUnknown::kIID;
    }

    template <class Interface>
    bool Offer(const _VGUID& iid, void** out)
    {
        if (Names<Interface>(iid))
            *out = static_cast<Interface*>(this);
        return *out != nullptr;
    }

    std::atomic<u32> mReferences = 1;
};

} // namespace Tessaro
