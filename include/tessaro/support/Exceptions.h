// Inside an operation failures travel as exceptions; at an interface they become codes again.
#pragma once

#include "tessaro/Results.h"

#include <exception>
#include <type_traits>

namespace ZEL {

class TESSARO_API ZELException : public std::exception {
public:
    const char* what() const noexcept override { return "class ZEL::ZELException"; }
};

class TESSARO_API ZELVRException : public ZELException {
public:
    explicit ZELVRException(Tessaro::VRESULT result) : mResult(result) {}

    Tessaro::VRESULT Result() const { return mResult; }
    const char* what() const noexcept override { return "class ZEL::ZELVRException"; }

private:
    Tessaro::VRESULT mResult;
};

class TESSARO_API ZELNullArgumentException : public ZELVRException {
public:
    ZELNullArgumentException() : ZELVRException(Tessaro::kErrNullArgument) {}

    const char* what() const noexcept override { return "NULL Argument error"; }
};

} // namespace ZEL

namespace Tessaro {

/// Throws any result but 0, warnings included.
inline void Check(VRESULT result)
{
    if (result != kOK)
        throw ZEL::ZELVRException(result);
}

/// Throws `otherwise` unless `condition` holds.
inline void Require(bool condition, VRESULT otherwise)
{
    if (!condition)
        throw ZEL::ZELVRException(otherwise);
}

/// What a pointer argument points to; null throws `kErrNullArgument`.
template <class T>
T& Required(T* pointer)
{
    if (!pointer)
        throw ZEL::ZELNullArgumentException();
    return *pointer;
}

/// Calls something that answers a `VRESULT` or nothing; nothing counts as 0.
template <class Function, class... Arguments>
VRESULT ResultOf(Function&& function, Arguments... arguments)
{
    if constexpr (std::is_void_v<std::invoke_result_t<Function, Arguments...>>) {
        function(arguments...);
        return kOK;
    } else {
        return function(arguments...);
    }
}

/// The exception boundary. Answers what `body` answers, the code of a `ZELVRException` that it throws, or
/// `fallback` for any other exception.
template <class Body>
VRESULT Guarded(Body&& body, VRESULT fallback = kErrUnknownMemory) noexcept
{
    try {
        return ResultOf(body);
    } catch (const ZEL::ZELVRException& error) {
        return error.Result();
    } catch (...) {
        return fallback;
    }
}

/// The whole of a plain getter: stores `value`, or answers `kErrNullArgument`.
template <class T>
VRESULT Store(T* out, const std::type_identity_t<T>& value)
{
    if (!out)
        return kErrNullArgument;
    *out = value;
    return kOK;
}

} // namespace Tessaro
