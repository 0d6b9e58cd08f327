#include "platform/properties/ValueCoding.h"
#include "tessaro/properties/EnumProperties.h"
#include "tessaro/support/Lookup.h"

#include <cmath>

namespace Tessaro {

using namespace ValueCoding;

namespace {

bool IsNothing(const SubData& number)
{
    return std::holds_alternative<std::monostate>(number);
}

f64 AsDouble(const SubData& number)
{
    if (const auto* whole = std::get_if<i64>(&number))
        return static_cast<f64>(*whole);
    return IsNothing(number) ? 0 : std::get<f64>(number);
}

PropertyData SubDataBytes(const SubData& number, VDataType type)
{
    if (IsNothing(number))
        return {};
    if (type == VDataType_QWORD) {
        const auto* whole = std::get_if<i64>(&number);
        return DataOf<i64>(whole ? *whole : std::llround(AsDouble(number)));
    }
    return type == VDataType_FLOAT ? DataOf(static_cast<f32>(AsDouble(number))) : DataOf(AsDouble(number));
}

SubData ReadSubData(std::span<const u8> data, VDataType type)
{
    if (type == VDataType_QWORD)
        return ReadData<i64>(data);
    return type == VDataType_FLOAT ? ReadData<f32>(data) : ReadData<f64>(data);
}

std::u16string SubDataText(const SubData& number)
{
    if (const auto* whole = std::get_if<i64>(&number))
        return NumberText(*whole);
    return IsNothing(number) ? u"" : NumberText(AsDouble(number));
}

SubData ReadSubData(std::u16string_view text, VDataType type)
{
    if (text.empty())
        return {};
    return type == VDataType_QWORD ? SubData(ReadNumber<i64>(text)) : SubData(ReadNumber<f64>(text));
}

} // namespace

CVExEnumProperty::CVExEnumProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : ListProperty(services, mediator)
{
}

void CVExEnumProperty::Declare(PropertyInfo info, const Definition& definition)
{
    Check(SetPropertySubDataType(definition.subDataType));
    SetItems(definition.items);
    mCustomId = definition.customId;

    SubData customData;
    if (mCustomId) {
        const EnumItem* custom = FindItem(mCustomId);
        Require(custom != nullptr, kWarnPropertyDataInvalid);
        customData = IsNothing(custom->data) ? SubData(i64{0}) : custom->data;
        AdjustValues([&](Value& value) { value.detail = customData; });
    }
    DeclareWithDefault(std::move(info), {IdOrFirst(definition.value), customData});
}

VRESULT CVExEnumProperty::GetEnumSubDataDataType(VDataType* type)
{
    return Store(type, mSubDataType);
}

VRESULT CVExEnumProperty::SetPropertySubDataType(VDataType type)
{
    if (!IsOneOf(type, VDataType_FLOAT, VDataType_DOUBLE, VDataType_QWORD))
        return kWarnPropertyInvalidDataType;
    return Store(&mSubDataType, type);
}

VRESULT CVExEnumProperty::GetCustomEnumID(u32* id)
{
    return mCustomId ? Store(id, *mCustomId) : kWarnPropertyNotFound;
}

VRESULT CVExEnumProperty::GetNoSubDataEnumID(u32* id)
{
    for (const EnumItem& item : Items()) {
        if (item.id != mCustomId && IsNothing(item.data))
            return Store(id, static_cast<u32>(item.id));
    }
    return kWarnPropertyNotFound;
}

VRESULT CVExEnumProperty::GetEnumStringAndSubData(u32 index, char16_t* buffer, u32* length, u32* id, void* data,
                                                  u32* size)
{
    return Guarded([&] {
        Check(AnswerItem(index, buffer, length, id));
        return AnswerSubData(SubDataOf({ItemAt(index).id, CurValue().detail}), data, size);
    });
}

VRESULT CVExEnumProperty::GetCurSelSubData(void* data, u32* size)
{
    return AnswerSubData(SubDataOf(CurValue()), data, size);
}

f64 CVExEnumProperty::CurNumber() const
{
    return AsDouble(SubDataOf(CurValue()));
}

VRESULT CVExEnumProperty::GetCustomData(void* data, u32* size)
{
    return AnswerSubData(CurValue().detail, data, size);
}

VRESULT CVExEnumProperty::SetCustomData(const void* data, u32 size)
{
    return Guarded([&] { return Change(CustomSelection(data, size)); });
}

VRESULT CVExEnumProperty::SetDirectCustomData(const void* data, u32 size)
{
    return Guarded([&] { return ChangeDirect(CustomSelection(data, size)); });
}

CVExEnumProperty::Value CVExEnumProperty::Accept(const Value& value) const
{
    RequireListed(value.id);
    Require(value.id <= std::numeric_limits<u32>::max(), kWarnPropertyDataInvalid);
    if (Items().empty())
        return value;
    // The number of a listed item, as a preset carries it, must not replace the custom data.
    const bool bringsCustomData = value.id == mCustomId && !IsNothing(value.detail);
    return bringsCustomData ? value : Value{value.id, CurValue().detail};
}

/// The id, then the item's sub-data.
PropertyData CVExEnumProperty::ToData(const Value& value) const
{
    if (!value.id)
        return {};
    PropertyData data = DataOf(static_cast<u32>(*value.id));
    std::ranges::copy(SubDataBytes(SubDataOf(value), mSubDataType), std::back_inserter(data));
    return data;
}

CVExEnumProperty::Value CVExEnumProperty::FromData(std::span<const u8> data) const
{
    const u32 id = ReadData<u32>(data.first(std::min(data.size(), sizeof(u32))));
    const auto number = data.subspan(sizeof id);
    return {id, number.empty() ? SubData() : ReadSubData(number, mSubDataType)};
}

std::u16string CVExEnumProperty::ToText(const Value& value) const
{
    return value.id ? Join(NumberText(*value.id), SubDataText(SubDataOf(value))) : u"";
}

CVExEnumProperty::Value CVExEnumProperty::FromText(std::u16string_view text) const
{
    if (text.empty())
        return {};
    const auto [id, number] = Split(text);
    return {ReadBits<u32>(id), ReadSubData(number, mSubDataType)};
}

SubData CVExEnumProperty::SubDataOf(const Value& value) const
{
    const EnumItem* item = FindItem(value.id);
    return item && item->id != mCustomId ? item->data : value.detail;
}

CVExEnumProperty::Value CVExEnumProperty::CustomSelection(const void* data, u32 size) const
{
    Require(mCustomId.has_value(), kWarnPropertyOperationNotAllowed);
    return {mCustomId, ReadSubData(std::span(&Required(static_cast<const u8*>(data)), size), mSubDataType)};
}

VRESULT CVExEnumProperty::AnswerSubData(const SubData& number, void* data, u32* size) const
{
    return Guarded([&] { return AnswerBytes(SubDataBytes(number, mSubDataType), data, size); });
}

} // namespace Tessaro
