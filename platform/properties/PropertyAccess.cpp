#include "tessaro/properties/PropertyAccess.h"

#include "tessaro/properties/OptionalProperty.h"

namespace Tessaro {

PropertyType TypeOf(IVProperty& property)
{
    PropertyType type{ValueOrThrow(&property, &IVProperty::GetPropertyDataType)};
    if (type.dataType == VDataType_OPTIONAL) {
        const auto optional = QueryOrThrow<IVOptionalProperty>(&property);
        type.dataType = ValueOrThrow(optional, &IVOptionalProperty::GetWrappedDataType);
        type.optional = true;
    }
    if (type.dataType == VDataType_ENUM) {
        type.subDataType = GetPropertySubDataType(*QueryOrThrow<IVEnumProperty>(&property));
    } else if (type.dataType == VDataType_EXENUM) {
        const auto exEnum = QueryOrThrow<IVExEnumProperty>(&property);
        type.subDataType = ValueOrThrow(exEnum, &IVExEnumProperty::GetEnumSubDataDataType);
    }
    return type;
}

VDataType GetPropertySubDataType(IVEnumProperty& property)
{
    return ValueOr(VDataType_DWORD, Query<CVEnumProperty>(&property), &CVEnumProperty::GetPropertySubDataType);
}

VRESULT GetCurSelId64(IVEnumProperty& property, u64* id)
{
    if (const auto ours = Query<CVEnumProperty>(&property))
        return ours->GetCurSelId64(id);
    return Guarded([&] { return Store(id, ValueOrThrow(&property, &IVEnumProperty::GetCurSelId)); });
}

VRESULT SetCurSelById64(IVEnumProperty& property, u64 id)
{
    if (const auto ours = Query<CVEnumProperty>(&property))
        return ours->SetCurSelById64(id);
    return std::in_range<u32>(id) ? property.SetCurSelById(static_cast<u32>(id)) : kWarnPropertyDataInvalid;
}

VRESULT GetEnumString64(IVEnumProperty& property, u32 index, char16_t* buffer, u32* length, u64* id)
{
    if (const auto ours = Query<CVEnumProperty>(&property))
        return ours->GetEnumString64(index, buffer, length, id);
    u32 narrowId = 0;
    const VRESULT result = property.GetEnumString(index, buffer, length, &narrowId);
    Store(id, narrowId);
    return result;
}

VRESULT SetDirectCurSelById(IVExEnumProperty& property, u32 id)
{
    const auto ours = Query<CVExEnumProperty>(&property);
    return ours ? ours->SetDirectCurSelById(id) : property.SetCurSelById(id);
}

VRESULT SetEnabledDirect(IVOptionalProperty& property, bool enabled)
{
    const auto ours = Query<OptionalSwitch>(&property);
    if (!ours)
        return property.SetEnabled(enabled);
    ours->Switch(enabled);
    return kOK;
}

} // namespace Tessaro
