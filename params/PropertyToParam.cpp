/*
 * Shows an engine property as a host parameter. Two tables give the host type and the type tag,
 * and small helpers copy the text, flags and value. `MakeHostParam` does the common part, while
 * the list and the limits are separate steps that look at the property's type and do nothing where
 * they don't apply.
 */
#include "params/PropertyToParam.h"

#include "params/ParamNames.h"
#include "params/PixelAspectRatios.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;
using RX::HostParamType;

namespace {

// Enums share their host type with plain numbers. A type without a row becomes `kNone`.
constexpr std::pair<VDataType, HostParamType> kHostTypes[] = {
    {VDataType_BOOL, HostParamType::kBool},      {VDataType_BYTE, HostParamType::kInt},
    {VDataType_WORD, HostParamType::kInt},       {VDataType_DWORD, HostParamType::kInt},
    {VDataType_ENUM, HostParamType::kInt},       {VDataType_LONG, HostParamType::kInt},
    {VDataType_ENUMLONG, HostParamType::kInt},   {VDataType_QWORD, HostParamType::kInt64},
    {VDataType_ENUM64, HostParamType::kInt64},   {VDataType_FLOAT, HostParamType::kFloat},
    {VDataType_DOUBLE, HostParamType::kFloat},   {VDataType_EXENUM, HostParamType::kFloat},
    {VDataType_WSTRING, HostParamType::kString}, {VDataType_CMDBUTTON, HostParamType::kButton},
    {VDataType_RATIO, HostParamType::kPoint},
};

// The tag tells an enum from a plain number once both are the same host type; the upgrade of old
// sets relies on it to tell codes from rates. A 64-bit enum has no row and gets no tag.
constexpr std::pair<VDataType, std::u16string_view> kTypeTags[] = {
    {VDataType_ENUM, kEnumTypeTag},
    {VDataType_ENUMLONG, kEnumLongTypeTag},
    {VDataType_EXENUM, kExEnumTypeTag},
};

// The four that follow only decorate the parameter, so what cannot be read is passed over.

void ShowDescription(const PropertyPtr& property, RX::IExporterParam& param)
{
    if (const auto text = TextIfGiven(property, &IVProperty::GetPropertyDescription))
        param.SetDescription(*text);
}

void ShowFlags(const PropertyPtr& property, RX::IExporterParam& param)
{
    // Flags that cannot be read count as visible and enabled.
    const u32 flags = ValueOr(kPropertyVisible, property, &IVProperty::GetPropertyFlags);
    if (!(flags & kPropertyVisible))
        param.SetHidden(true);
    if (flags & kPropertyDisabled)
        param.SetDisabled(true);
}

void ShowDisplayFlags(const PropertyPtr& property, RX::IExporterParam& param)
{
    const auto display = Query<IVPropertyDisplayFlags>(property);
    u32 flags = 0;
    // Without the interface, or when the call fails, the three attributes keep what they had.
    if (!display || display->GetDisplayFlags(&flags) != kOK)
        return;
    param.SetAttribute15(flags & kDisplayAttribute15);
    param.SetAttribute17(flags & kDisplayAttribute17);
    param.SetMasked(flags & kDisplayMasked);
}

void ShowSwitch(const PropertyPtr& property, RX::IExporterParam& param)
{
    param.SetOptional(true);
    // A switch that cannot be read is shown as off.
    param.SetOptionalEnabled(ValueOr(0, Query<IVOptionalProperty>(property), &IVOptionalProperty::GetEnabled));
}

void ShowValue(const PropertyPtr& property, VDataType type, RX::IExporterParam& param)
{
    // Empty text is not written, so the parameter keeps its value. A zero or false is written,
    // since it differs from a string in type.
    if (const SettingValue value = CurrentValueOf(property); value != SettingValue(std::u16string()))
        SetParamValue(param, value);
    if (IsReal(type))
        param.SetFloatingPoint(true);
    if (const auto typeTag = Lookup(kTypeTags, type))
        param.SetTypeTag(std::u16string(*typeTag));
}

} // namespace

HostParamType VDataTypeToHostParamType(VDataType type)
{
    return Lookup(kHostTypes, type).value_or(HostParamType::kNone);
}

HostParamType HostParamTypeOf(const PropertyPtr& property)
{
    const PropertyType type = TypeOf(*property);
    // An ex-enum of doubles becomes a float, though the lookup could not tell that from its main
    // type alone. An enum whose sub-type is the 64-bit one becomes a 64-bit integer, where its
    // main type would give a plain one.
    const bool bySubData = type.dataType == VDataType_EXENUM || type.subDataType == VDataType_ENUM64;
    return VDataTypeToHostParamType(bySubData ? type.subDataType : type.dataType);
}

void MakeHostParam(const PropertyPtr& property, RX::IExporterParam& param, std::u16string_view vaultName,
                   bool reuse)
{
    const PropertyType type = TypeOf(*property);
    param.SetTag(std::u16string(vaultName));
    ShowDescription(property, param);
    ShowFlags(property, param);
    ShowDisplayFlags(property, param);
    if (type.optional)
        ShowSwitch(property, param);
    // A reused parameter keeps its value, its type tag and its floating-point attribute.
    if (!reuse)
        ShowValue(property, type.dataType, param);
}

void SetHostParamListValues(const PropertyPtr& property, RX::IExporterParam& param)
{
    const VDataType type = ValueTypeOf(property);
    // A ratio takes the fixed table and not entries of its own, so this test comes before the
    // general one for lists.
    if (type == VDataType_RATIO)
        SetParamList(param, PixelAspectRatioEntries());
    else if (IsList(type))
        SetParamList(param, ListEntriesOf(property, CustomItem::kLeaveOut));
    else
        return;

    // Ratios and ex-enums can hold a custom value that the list leaves out, so they must accept
    // one, and their value is not touched here. For the others the value is written after the
    // list, since it has to be one of the entries.
    if (IsOneOf(type, VDataType_RATIO, VDataType_EXENUM))
        param.AllowUnlistedValues(true);
    else
        SetParamValue(param, CurrentValueOf(property));
}

// Types outside these tests, such as BYTE, WORD and QWORD, get no range here.
void SetHostParamLimits(const PropertyPtr& property, RX::IExporterParam& param)
{
    const VDataType type = ValueTypeOf(property);
    if (IsOneOf(type, VDataType_DWORD, VDataType_LONG))
        SetParamRange(param, IntegerRangeOf(property));
    else if (IsReal(type))
        SetParamRange(param, RealRangeOf(property));
}

void FillHostListFromEnum(const PropertyPtr& property, RX::IExporterParam& param)
{
    SetParamList(param, ListEntriesOf(property, CustomItem::kLeaveOut));
    // Writes false as well as true, so a setting left by an earlier list does not stay on.
    if (const VDataType type = ValueTypeOf(property); IsList(type))
        param.AllowUnlistedValues(type == VDataType_EXENUM);
}

} // namespace ZELWrapper
