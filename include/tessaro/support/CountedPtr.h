#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace Tessaro {

/// Owns one reference to an object that has `AddRef` and `Release`. `OnEmpty` is what it throws when it is
/// dereferenced while empty. Use it as `VInterfacePtr` or `KSB::InterfaceRef`.
template <class T, class OnEmpty>
class CountedPtr {
public:
    CountedPtr() = default;
    CountedPtr(std::nullptr_t) {}
    CountedPtr(const CountedPtr& other) : CountedPtr(Retain(other.mObject)) {}
    CountedPtr(CountedPtr&& other) noexcept : mObject(other.Detach()) {}
    template <std::derived_from<T> Derived>
    CountedPtr(CountedPtr<Derived, OnEmpty> other) : mObject(other.Detach())
    {
    }
    ~CountedPtr() { Release(); }

    CountedPtr& operator=(CountedPtr other) noexcept
    {
        std::swap(mObject, other.mObject);
        return *this;
    }

    /// Takes over a reference that the caller already owns.
    static CountedPtr Adopt(T* object)
    {
        CountedPtr holder;
        holder.mObject = object;
        return holder;
    }

    /// Adds a reference of its own, unless `object` is null.
    static CountedPtr Retain(T* object)
    {
        if (object)
            object->AddRef();
        return Adopt(object);
    }

    /// As `Retain`, but null throws.
    static CountedPtr RetainChecked(T* object) { return Retain(&Checked(object)); }

    void Release()
    {
        if (T* object = Detach())
            object->Release();
    }

    /// Hands the reference to the caller.
    [[nodiscard]] T* Detach() { return std::exchange(mObject, nullptr); }

    /// Lets go without calling the object, which is leaked: for one whose library has been unloaded.
    void Abandon() { mObject = nullptr; }

    /// Lets go, and gives the address at which a callee stores a counted reference.
    T** Put()
    {
        Release();
        return &mObject;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    T* get() const { return mObject; }
    T* operator->() const { return &Checked(mObject); }
    T& operator*() const { return Checked(mObject); }
    explicit operator bool() const { return mObject != nullptr; }

    friend bool operator==(const CountedPtr&, const CountedPtr&) = default;

private:
    static T& Checked(T* object)
    {
        if (!object)
            throw OnEmpty();
        return *object;
    }

    T* mObject = nullptr;
};

} // namespace Tessaro
