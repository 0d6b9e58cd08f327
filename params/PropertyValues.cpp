/*
 * Turns typed engine properties into the few kinds of value that `SettingValue` holds, and lists
 * into rows of value and text. `CurrentValueOf` and `ListEntriesOf` first ask `ValueTypeOf` for
 * the data type, then query the interface that goes with it. For a list, the current value and the
 * rows go through the same conversion, so that a selection can be matched against its row. Nothing
 * is kept between calls.
 */
#include "params/PropertyValues.h"

#include "params/PixelAspectRatios.h"
#include "tessaro/support/Capabilities.h"
#include "tessaro/support/Lookup.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

/// Ids that are declared 64 bits wide travel as such, all others as the host's int.
SettingValue EnumIdValue(IVEnumProperty& list, u64 id)
{
    // The current value and the rows both come through here, because a variant holding an i32
    // never equals one holding an i64, even for the same number. The narrowing below keeps the low
    // 32 bits: an id of 0xFFFFFFFF becomes -1.
    if (GetPropertySubDataType(list) == VDataType_ENUM64)
        return static_cast<i64>(id);
    return static_cast<i32>(id);
}

SettingValue CurrentEnumValue(IVEnumProperty& list)
{
    u64 id = 0;
    GetCurSelId64(list, &id);
    return EnumIdValue(list, id);
}

ListEntry EnumEntry(IVEnumProperty& list, u32 index)
{
    std::u16string text;
    u64 id = 0;
    // This call yields the text and, through the capture, the id as well, so `id` may be read only
    // after it.
    AskText(text, [&](char16_t* to, u32* length) { return GetEnumString64(list, index, to, length, &id); });
    return {EnumIdValue(list, id), text};
}

ListEntry EnumLongEntry(IVEnumLongProperty& list, u32 index)
{
    const u32 value = ValueOr(0, &list, &IVEnumLongProperty::GetEnumLongValue, index);
    return {static_cast<i32>(value), RX::ValueToText(value)};
}

// The id stays beside the entry so that `ExEnumEntries` can recognise the custom item; a
// `ListEntry` has no place for it.
struct ExEnumItem {
    u32 id = 0;
    ListEntry entry;
};

ExEnumItem ExEnumItemAt(IVExEnumProperty& list, u32 index)
{
    ExEnumItem item;
    u32 unwanted = 0;
    // Text and sub-data are asked for separately, each time with a null buffer for the other half,
    // whose length goes to `unwanted`.
    AskText(item.entry.text, [&](char16_t* to, u32* length) {
        return list.GetEnumStringAndSubData(index, to, length, &item.id, nullptr, &unwanted);
    });
    std::vector<u8> data;
    AskBytes(data, [&](u8* to, u32* size) {
        return list.GetEnumStringAndSubData(index, nullptr, &unwanted, &item.id, to, size);
    });
    // A list that cannot name its sub-data type is read as real numbers. Only QWORD becomes an
    // i64; anything else ends as an f64.
    if (ValueOr(VDataType_FLOAT, &list, &IVExEnumProperty::GetEnumSubDataDataType) == VDataType_QWORD)
        item.entry.value = static_cast<i64>(UnsignedFromBytes(data));
    else
        item.entry.value = RealFromBytes(data);
    return item;
}

std::vector<ListEntry> ExEnumEntries(IVExEnumProperty& list, CustomItem custom)
{
    u32 customId = 0;
    // A list that names no custom item loses nothing: `leaveOut` is then false, and the initial 0
    // in `customId` is not compared with any item's id.
    const bool leaveOut = custom == CustomItem::kLeaveOut && list.GetCustomEnumID(&customId) == kOK;
    std::vector<ListEntry> entries;
    for (u32 index = 0, count = ValueOr(0, &list, &IVExEnumProperty::GetEnumCount); index < count; ++index) {
        ExEnumItem item = ExEnumItemAt(list, index);
        if (!leaveOut || item.id != customId)
            entries.push_back(std::move(item.entry));
    }
    return entries;
}

template <class List>
std::vector<ListEntry> AllEntries(List& list, ListEntry (*entryAt)(List&, u32))
{
    std::vector<ListEntry> entries;
    for (u32 index = 0, count = ValueOr(0, &list, &List::GetEnumCount); index < count; ++index)
        entries.push_back(entryAt(list, index));
    return entries;
}

/// The value of a property that may lack `Interface`.
template <class Value, class Interface>
SettingValue ValueIfOffered(const PropertyPtr& property)
{
    const auto typed = Query<Interface>(property);
    // Two outcomes stay apart here: a missing interface gives the empty alternative, a value that
    // cannot be read gives 0. The cast decides which alternative of the variant is held.
    return typed ? SettingValue(static_cast<Value>(ValueOr(0, typed, &Interface::GetCurValue)))
                 : SettingValue();
}

template <class Number, class Interface>
Range<Number> RangeOf(const PropertyPtr& property)
{
    const auto typed = QueryOrThrow<Interface>(property);
    // Unlike `ValueIfOffered`, this throws without the interface; an end of the range that cannot
    // be read becomes 0.
    return {ValueOr(0, typed, &Interface::GetMinRange), ValueOr(0, typed, &Interface::GetMaxRange)};
}

} // namespace

bool HasProperties(const VaultPtr& vault)
{
    return ValueOr(0, vault, &IVPropertyVault::GetItemCount) > 0;
}

std::vector<PropertyPtr> PropertiesOf(const VaultPtr& vault)
{
    std::vector<PropertyPtr> properties;
    for (u32 index = 0, count = ValueOr(0, vault, &IVPropertyVault::GetItemCount); index < count; ++index) {
        // An item that cannot be fetched is skipped, so a position in the result need not be the
        // item's index in the vault.
        if (PropertyPtr property = Fetch(vault, &IVPropertyVault::GetItem, index))
            properties.push_back(std::move(property));
    }
    return properties;
}

PropertyPtr GetPropertyFromVault(const VaultPtr& vault, u32 id)
{
    return Fetch(vault, &IVPropertyVault::GetPropertyByID, id);
}

u32 IdOf(const PropertyPtr& property)
{
    return ValueOrThrow(property, &IVProperty::GetPropertyID);
}

std::optional<std::u16string> PropertyNameOf(const PropertyPtr& property)
{
    return TextIfGiven(property, &IVProperty::GetPropertyName);
}

VDataType ValueTypeOf(const PropertyPtr& property)
{
    return TypeOf(*property).dataType;
}

bool IsInteger(VDataType type)
{
    // QWORD is left out because it may not fit an i32; `CurrentValueOf` reads it from the raw
    // bytes into an i64.
    return IsOneOf(type, VDataType_BYTE, VDataType_WORD, VDataType_DWORD, VDataType_LONG);
}

bool IsReal(VDataType type)
{
    return IsOneOf(type, VDataType_FLOAT, VDataType_DOUBLE);
}

bool IsList(VDataType type)
{
    return IsOneOf(type, VDataType_ENUM, VDataType_ENUMLONG, VDataType_EXENUM);
}

SettingValue CurrentValueOf(const PropertyPtr& property)
{
    const VDataType type = ValueTypeOf(property);
    if (IsInteger(type))
        return ValueIfOffered<i32, IVLongProperty>(property);
    if (IsReal(type))
        return ValueOr(0, QueryOrThrow<IVFloatProperty>(property), &IVFloatProperty::GetCurValue);

    switch (type) {
    case VDataType_BOOL:
        return ValueIfOffered<bool, IVBoolProperty>(property);
    case VDataType_QWORD:
        return static_cast<i64>(UnsignedFromBytes(RawDataOf(property)));
    case VDataType_WSTRING:
        return TextOf(QueryOrThrow<IVWStringProperty>(property), &IVWStringProperty::GetCurString);
    case VDataType_RATIO:
        return GetPixelAspectRatio(*QueryOrThrow<IVRatioProperty>(property));
    case VDataType_ENUM:
        return CurrentEnumValue(*QueryOrThrow<IVEnumProperty>(property));
    case VDataType_ENUMLONG:
        // The same cast as in `EnumLongEntry`, so that the selected value equals the value of its
        // row.
        return static_cast<i32>(
            ValueOr(0, QueryOrThrow<IVEnumLongProperty>(property), &IVEnumLongProperty::GetCurSelLongValue));
    case VDataType_EXENUM: {
        const auto list = QueryOrThrow<IVExEnumProperty>(property);
        // `GetCurSel` answers a position and not an id, so the value is taken from the item at
        // that place. When the selection cannot be read, that is the first item.
        return ExEnumItemAt(*list, ValueOr(0, list, &IVExEnumProperty::GetCurSel)).entry.value;
    }
    default:
        return {};
    }
}

Range<i32> IntegerRangeOf(const PropertyPtr& property)
{
    return RangeOf<i32, IVLongProperty>(property);
}

Range<f64> RealRangeOf(const PropertyPtr& property)
{
    return RangeOf<f64, IVFloatProperty>(property);
}

std::vector<u8> RawDataOf(const PropertyPtr& property)
{
    std::vector<u8> data;
    AskBytes(data, [&](u8* to, u32* size) { return property->GetPropertyData(to, size); });
    return data;
}

u64 UnsignedFromBytes(std::span<const u8> data)
{
    u64 value = 0;
    // The lowest byte comes first: {0x34, 0x12} gives 0x34 | 0x12 << 8 = 0x1234. Bytes past the
    // eighth are ignored. Each byte is widened before it is shifted, since a shift by 32 to 56
    // bits is undefined on an int.
    for (size_t index = 0; index < std::min(data.size(), sizeof value); ++index)
        value |= u64{data[index]} << (8 * index);
    return value;
}

f64 RealFromBytes(std::span<const u8> data)
{
    // The reading as a double goes first; the float counts only when that yields nothing, and 0
    // only when both do.
    return ReadAs<f64>(data).value_or(ReadAs<f32>(data).value_or(0));
}

std::vector<ListEntry> ListEntriesOf(const PropertyPtr& property, CustomItem custom)
{
    // `custom` matters to an ex-enum alone. The other two list types give all their items, and a
    // type that is no list gives no rows.
    switch (ValueTypeOf(property)) {
    case VDataType_ENUM:
        return AllEntries(*QueryOrThrow<IVEnumProperty>(property), EnumEntry);
    case VDataType_ENUMLONG:
        return AllEntries(*QueryOrThrow<IVEnumLongProperty>(property), EnumLongEntry);
    case VDataType_EXENUM:
        return ExEnumEntries(*QueryOrThrow<IVExEnumProperty>(property), custom);
    default:
        return {};
    }
}

} // namespace ZELWrapper
