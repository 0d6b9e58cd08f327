#pragma once

#include "tessaro/Guid.h"
#include "tessaro/Results.h"

namespace Tessaro {

/// The base of every engine interface.
///
/// Operations are called by position, counted from 0, so no interface has a virtual destructor and a position
/// that nothing calls is kept as `ReservedN`. An interface that appends to another names it in `Extends`.
///
/// Unless an operation says otherwise:
/// - an object handed out through an out-pointer carries a reference, which the caller releases;
/// - an object passed in stays the caller's, and the callee adds a reference if it keeps it;
/// - a `(buffer, length)` pair is a size query: call with a null buffer to learn the length in UTF-16 units,
///   without the terminator, then again with room for length + 1 units.
struct IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("32849172-11D6-4014-9F64-DAD7749C181D");

    /// Stores the interface with a new reference, or stores null and answers `kWarnNoInterface`.
    virtual VRESULT QueryInterface(const _VGUID& iid, void** out) = 0;
    /// Both answer the new count. At 0 the object destroys itself.
    virtual u32 AddRef() = 0;
    virtual u32 Release() = 0;

protected:
    ~IVUnknown() = default;
};

} // namespace Tessaro
