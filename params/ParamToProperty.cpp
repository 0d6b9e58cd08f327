/*
 * Carries a host parameter's value into an engine property, either one that the writer already has
 * or a new one made for a preset. Both ways read the parameter into a ParamSetting, whose held
 * alternative picks the ValueWriter overload, which in turn picks the interface by the property's
 * data type. Plain enumerations in a new property are loaded as text instead. Ex-enum values are
 * looked up among the property's items and go to the custom item if none matches. The on/off state
 * of an optional property is written last.
 */
#include "params/ParamToProperty.h"

#include "params/ParamNames.h"
#include "params/PixelAspectRatios.h"
#include "params/PropertyToParam.h"
#include "tessaro/properties/PresetProperties.h"
#include "tessaro/support/Lookup.h"

#include <algorithm>

namespace ZELWrapper {

using namespace Tessaro;
using RX::HostParamType;

namespace {

/// The class of property that a preset holds for a kind of parameter.
struct PresetClass {
    HostParamType hostType;
    std::optional<std::u16string_view> typeTag; ///< Nothing stands for any.
    // Only the data type and, in one row, a sub data type; whether the property is optional comes
    // from the item.
    PropertyType type;
};

// No two rows match the same parameter, so their order does not matter. A `kInt64` parameter
// tagged neither `enum` nor `exEnum` matches none, and no property is made for it.
constexpr PresetClass kPresetClasses[] = {
    {HostParamType::kBool, std::nullopt, {VDataType_BOOL}},
    {HostParamType::kInt, u"", {VDataType_LONG}},
    {HostParamType::kInt, kEnumTypeTag, {VDataType_ENUM}},
    {HostParamType::kInt, kEnumLongTypeTag, {VDataType_ENUMLONG}},
    {HostParamType::kFloat, u"", {VDataType_FLOAT}},
    {HostParamType::kFloat, kExEnumTypeTag, {VDataType_EXENUM}},
    {HostParamType::kInt64, kExEnumTypeTag, {VDataType_EXENUM}},
    {HostParamType::kInt64, kEnumTypeTag, {VDataType_ENUM, VDataType_ENUM64}},
    {HostParamType::kString, std::nullopt, {VDataType_WSTRING}},
    {HostParamType::kPoint, std::nullopt, {VDataType_RATIO}},
};

std::optional<PropertyType> PresetTypeOf(const RX::ItemRef& item)
{
    const std::u16string typeTag = TypeTagOf(item);
    for (const PresetClass& row : kPresetClasses) {
        // Where the row names no tag, the item's tag is compared with itself, so the row accepts
        // any.
        if (row.hostType == item->GetType() && row.typeTag.value_or(typeTag) == typeTag)
            return PropertyType{row.type.dataType, row.type.subDataType, item->IsOptional()};
    }
    return std::nullopt;
}

// Ex-enums are left out on purpose: their values go through SetExEnumFromParamValue, not by item
// id or long value.
bool IsPlainEnum(VDataType type)
{
    return IsOneOf(type, VDataType_ENUM, VDataType_ENUMLONG);
}

/// Writes each kind of value through the interface that the property's type has for it.
struct ValueWriter {
    // Held by reference, so the pointer must outlive the ValueWriter.
    const PropertyPtr& property;
    // Has to stay below `property`: members are initialised in order of declaration, and this one
    // reads the other.
    const VDataType type = ValueTypeOf(property);

    // A parameter without a value counts as written, so its on/off state is still applied
    // afterwards.
    VRESULT operator()(std::monostate) const { return kOK; }
    VRESULT operator()(bool on) const { return As<IVBoolProperty>()->SetCurValue(on); }
    VRESULT operator()(RX::Point ratio) const { return SetCustomRatio(ratio, *As<IVRatioProperty>()); }
    VRESULT operator()(const std::u16string& text) const
    {
        return As<IVWStringProperty>()->SetCurString(text.c_str());
    }

    VRESULT operator()(i32 number) const
    {
        // The same i32 is an item's id for `ENUM`, an item's long value for `ENUMLONG` and a plain
        // number for the rest.
        if (type == VDataType_ENUM)
            return As<IVEnumProperty>()->SetCurSelById(static_cast<u32>(number));
        if (type == VDataType_ENUMLONG)
            return As<IVEnumLongProperty>()->SetCurSelLongValue(static_cast<u32>(number));
        return As<IVLongProperty>()->SetCurValue(number);
    }

    VRESULT operator()(i64 number) const
    {
        if (type == VDataType_EXENUM)
            return SetExEnumFromParamValue(*As<IVExEnumProperty>(), number);
        if (type == VDataType_ENUM)
            return SetCurSelById64(*As<IVEnumProperty>(), static_cast<u64>(number));
        if (type == VDataType_QWORD) // No typed interface is wide enough.
            return property->SetPropertyData(&number, sizeof number);
        // Whatever type is left is written as a float, and a property without that interface
        // throws. f64 holds whole numbers exactly up to 2^53.
        return As<IVFloatProperty>()->SetCurValue(static_cast<f64>(number));
    }

    VRESULT operator()(f64 number) const
    {
        if (type == VDataType_EXENUM)
            return SetExEnumFromParamValue(*As<IVExEnumProperty>(), number);
        // A real number cannot be an item's id, so it is refused rather than rounded to one.
        if (type == VDataType_ENUM)
            return kWarnPropertyInvalidDataType;
        return As<IVFloatProperty>()->SetCurValue(number);
    }

    template <class Interface>
    VInterfacePtr<Interface> As() const
    {
        return QueryOrThrow<Interface>(property);
    }
};

void SetDisabledFlag(const PropertyPtr& property, bool disabled)
{
    u32 flags = 0;
    // Without the present flags the write below would start from 0 and wipe the other bits, so the
    // property is left alone.
    if (property->GetPropertyFlags(&flags) != kOK)
        return;
    flags = disabled ? flags | kPropertyDisabled : flags & ~kPropertyDisabled;
    QueryOrThrow<IVPropertySerializer>(property)->SetPropertyFlags(flags);
}

VRESULT SetSwitch(const PropertyPtr& property, bool on)
{
    const auto optional = Query<IVOptionalProperty>(property);
    // Writes only a state that differs. If the state cannot be read, `!on` stands in for it, which
    // never equals `on`: with `on` true the comparison is false against true, and SetEnabled is
    // called.
    if (!optional || (ValueOr(!on, optional, &IVOptionalProperty::GetEnabled) != 0) == on)
        return kOK;
    return optional->SetEnabled(on);
}

/// A new enumeration has no items, so it is given its value as a preset file would give it.
void LoadSelection(const PropertyPtr& property, const SettingValue& id)
{
    // The id is an i64 for the 64-bit enumeration and an i32 otherwise; any other alternative
    // makes std::get throw. An id of 12 is loaded as the text `12` with size 2.
    const auto* wide = std::get_if<i64>(&id);
    const std::u16string text = RX::ValueToText(wide ? *wide : std::get<i32>(id));
    QueryOrThrow<IVPropertySerializer>(property)->LoadDirectDataFromPreset(text.c_str(),
                                                                           static_cast<u32>(text.size()));
}

template <class SubData>
VRESULT SelectCustomItem(IVExEnumProperty& property, SubData data)
{
    u32 customId = 0;
    if (const VRESULT result = property.GetCustomEnumID(&customId); result != kOK)
        return result;
    // Kept so that a refused number can be undone. If the current selection cannot be read, the
    // custom item stands in for it and stays selected.
    const u32 previous = ValueOr(customId, &property, &IVExEnumProperty::GetCurSelId);
    // Directly, so that the writer hears of the item and its number as one change.
    SetDirectCurSelById(property, customId);
    const VRESULT result = property.SetCustomData(&data, sizeof data);
    if (result != kOK)
        SetDirectCurSelById(property, previous);
    return result;
}

template <class SubData>
VRESULT SelectItemCarrying(IVExEnumProperty& property, const std::vector<ListEntry>& items, SubData data)
{
    // Variants are equal only if they hold the same alternative with an equal value, so the match
    // is exact: a real 1.0 does not find a whole 1.
    const auto match = std::ranges::find(items, SettingValue(data), &ListEntry::value);
    if (match == items.end())
        return SelectCustomItem(property, data);
    return property.SetCurSel(static_cast<u32>(match - items.begin()));
}

} // namespace

VRESULT SetPropertyFromParam(const RX::ItemRef& item, const PropertyPtr& property, ListRefresh lists)
{
    // Read before the parameter's name and list are touched, so the value written is the one it
    // came with.
    const ParamSetting setting(item);
    const ValueWriter write{property};
    const ParamRef param = AsParam(item);
    if (const auto name = PropertyNameOf(property))
        param->SetName(*name);
    if (lists == ListRefresh::kRefill && IsPlainEnum(write.type))
        FillHostListFromEnum(property, *param);

    if (std::holds_alternative<bool>(setting.value))
        SetDisabledFlag(property, setting.disabled);
    const VRESULT result = std::visit(write, setting.value);
    // After a refusal the on/off state stays as it was; after success the answer is that of the
    // switch.
    return result == kOK && setting.switchedOn ? SetSwitch(property, *setting.switchedOn) : result;
}

VRESULT SetExEnumFromParamValue(IVExEnumProperty& property, const SettingValue& value)
{
    // The position of a match is handed to SetCurSel as an item index, so the custom item has to
    // be counted in here.
    const std::vector<ListEntry> items = ListEntriesOf(Retain<IVProperty>(&property), CustomItem::kInclude);
    if (items.empty())
        return kOK;

    const VDataType subDataType = TypeOf(property).subDataType;
    if (const auto* whole = std::get_if<i64>(&value); whole && subDataType == VDataType_QWORD)
        return SelectItemCarrying(property, items, *whole);
    const auto* real = std::get_if<f64>(&value);
    // Whole numbers go only with `QWORD` and real ones only with the other sub types; a mixed
    // pair, such as an i64 for a `DOUBLE`, is refused.
    if (!real || subDataType == VDataType_QWORD)
        return kWarnPropertyInvalidDataType;
    // Narrowing makes the value comparable with items stored as f32, and gives the custom item
    // data of the right size: 0.1 becomes about 0.1000000015, as an f32 item of 0.1 does.
    return subDataType == VDataType_DOUBLE ? SelectItemCarrying(property, items, *real)
                                           : SelectItemCarrying(property, items, static_cast<f32>(*real));
}

PropertyPtr MakeEngineProperty(IVServicesManager& services, const RX::ItemRef& item, u32 groupId)
{
    const std::optional<PropertyType> type = PresetTypeOf(item);
    if (!type)
        return nullptr;
    PropertyPtr property =
        MakeEmptyProperty(&services, *type, ParamNameToPropertyId(IdentifierOf(item)), groupId);
    const ParamSetting setting(item);
    if (IsPlainEnum(type->dataType))
        LoadSelection(property, setting.value);
    else
        std::visit(ValueWriter{property}, setting.value);
    // Here the switch is set whatever became of the value, unlike in SetPropertyFromParam.
    if (setting.switchedOn)
        SetSwitch(property, *setting.switchedOn);
    return property;
}

} // namespace ZELWrapper
