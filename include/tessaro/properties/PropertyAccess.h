// Working with a property through its interfaces, whether it is one of this library's or a plug-in's own.
#pragma once

#include "tessaro/TypedProperties.h"
#include "tessaro/support/InterfacePtr.h"

namespace Tessaro {

struct PropertyType {
    /// For an optional property, that of what it wraps.
    VDataType dataType = VDataType_BOOL;
    /// An enum's id type (DWORD or ENUM64), or an ex-enum's sub-data type. DWORD for all others.
    VDataType subDataType = VDataType_DWORD;
    bool optional = false;

    friend bool operator==(const PropertyType&, const PropertyType&) = default;
};

/// Throws the property's failure.
PropertyType TypeOf(IVProperty& property);

// Operations that only this library's classes have. A plug-in's own implementation gets the nearest that its
// interface offers: ids of 32 bits, and setters that tell the mediator.

VDataType GetPropertySubDataType(IVEnumProperty& property);
VRESULT GetCurSelId64(IVEnumProperty& property, u64* id);
VRESULT SetCurSelById64(IVEnumProperty& property, u64 id);
VRESULT GetEnumString64(IVEnumProperty& property, u32 index, char16_t* buffer, u32* length, u64* id);
VRESULT SetDirectCurSelById(IVExEnumProperty& property, u32 id);
VRESULT SetEnabledDirect(IVOptionalProperty& property, bool enabled);

} // namespace Tessaro
