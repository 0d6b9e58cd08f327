// Holding engine interfaces, and getting one from another.
#pragma once

#include "tessaro/Unknown.h"
#include "tessaro/support/CountedPtr.h"
#include "tessaro/support/Exceptions.h"

namespace Tessaro {

template <class T>
using VInterfacePtr = CountedPtr<T, ZEL::ZELNullArgumentException>;

template <class T>
VInterfacePtr<T> Adopt(T* object)
{
    return VInterfacePtr<T>::Adopt(object);
}

template <class T>
VInterfacePtr<T> Retain(T* object)
{
    return VInterfacePtr<T>::Retain(object);
}

/// A new object, whose first reference the holder owns.
template <class T, class... Arguments>
VInterfacePtr<T> Make(Arguments&&... arguments)
{
    return Adopt(new T(std::forward<Arguments>(arguments)...));
}

/// The whole of a getter that hands out an object: stores it, null or not, with a reference for the caller.
template <class Out, class T>
VRESULT HandOut(Out** out, VInterfacePtr<T> object)
{
    if (!out)
        return kErrNullArgument;
    *out = object.Detach();
    return kOK;
}

/// An interface without an identifier inherits `IVUnknown`'s, which any object would answer.
template <class Interface>
constexpr bool kHasOwnIID = std::is_same_v<Interface, IVUnknown> || Interface::kIID != IVUnknown::kIID;

/// Another interface of `object` (a pointer or a holder); empty when that is null or does not offer it.
template <class Interface, class Pointer>
VInterfacePtr<Interface> Query(const Pointer& object)
{
    static_assert(kHasOwnIID<Interface>);
    void* found = nullptr;
    if (!object || object->QueryInterface(Interface::kIID, &found) != kOK)
        return nullptr;
    return Adopt(static_cast<Interface*>(found));
}

/// As `Query`, but throws the object's answer.
template <class Interface, class Pointer>
VInterfacePtr<Interface> QueryOrThrow(const Pointer& object)
{
    static_assert(kHasOwnIID<Interface>);
    void* found = nullptr;
    Require(static_cast<bool>(object), kErrNullArgument);
    Check(object->QueryInterface(Interface::kIID, &found));
    return Adopt(&Required(static_cast<Interface*>(found)));
}

/// The object that a getter hands out through its last argument: `Fetch(stream, &IVWriterStream::GetCodec, 0)`.
/// Empty when `object` is null or the getter fails, so that calls can be chained.
template <class Pointer, class Interface, class... Parameters, class... Arguments>
auto Fetch(const Pointer& object, VRESULT (Interface::*getter)(Parameters...), Arguments... arguments)
{
    using Out = std::remove_pointer_t<std::remove_pointer_t<decltype((..., Parameters{}))>>;
    VInterfacePtr<Out> out;
    if (object && ((*object).*getter)(arguments..., out.Put()) != kOK)
        out.Release();
    return out;
}

/// As `Fetch`, but throws the getter's failure. Still empty when the getter succeeds with null.
template <class Pointer, class Interface, class... Parameters, class... Arguments>
auto FetchOrThrow(const Pointer& object, VRESULT (Interface::*getter)(Parameters...), Arguments... arguments)
{
    decltype(Fetch(object, getter, arguments...)) out;
    Require(static_cast<bool>(object), kErrNullArgument);
    Check(((*object).*getter)(arguments..., out.Put()));
    return out;
}

/// The value that a getter stores through its last argument: `ValueOr(1, writer, &IVWriter::GetPassCount,
/// kind)`. `preset` when `object` is null or the getter fails.
template <class Value, class Pointer, class Interface, class... Parameters, class... Arguments>
auto ValueOr(Value preset, const Pointer& object, VRESULT (Interface::*getter)(Parameters...),
             Arguments... arguments)
{
    using Out = std::remove_pointer_t<decltype((..., Parameters{}))>;
    auto out = static_cast<Out>(preset);
    if (!object || ((*object).*getter)(arguments..., &out) != kOK)
        return static_cast<Out>(preset);
    return out;
}

/// As `ValueOr`, but throws the getter's failure.
template <class Pointer, class Interface, class... Parameters, class... Arguments>
auto ValueOrThrow(const Pointer& object, VRESULT (Interface::*getter)(Parameters...), Arguments... arguments)
{
    std::remove_pointer_t<decltype((..., Parameters{}))> out{};
    Require(static_cast<bool>(object), kErrNullArgument);
    Check(((*object).*getter)(arguments..., &out));
    return out;
}

} // namespace Tessaro
