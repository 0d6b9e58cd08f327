#include "platform/properties/ValueCoding.h"
#include "tessaro/properties/EnumProperties.h"
#include "tessaro/support/Lookup.h"

namespace Tessaro {

using namespace ValueCoding;

CVEnumProperty::CVEnumProperty(IVServicesManager* services, IVPropertyMediator* mediator, VDataType idType)
    : ListProperty(services, mediator), mIdType(idType)
{
}

void CVEnumProperty::Declare(PropertyInfo info, const Definition& definition)
{
    Check(SetPropertySubDataType(definition.idType));
    SetItems(definition.items);
    DeclareWithDefault(std::move(info), {IdOrFirst(definition.value)});
}

VRESULT CVEnumProperty::GetEnumString(u32 index, char16_t* buffer, u32* length, u32* id)
{
    return AnswerItem(index, buffer, length, id);
}

VRESULT CVEnumProperty::GetEnumString64(u32 index, char16_t* buffer, u32* length, u64* id)
{
    return AnswerItem(index, buffer, length, id);
}

VRESULT CVEnumProperty::GetCurSelString(char16_t* buffer, u32* length)
{
    return AnswerText(ItemText(CurValue()), buffer, length);
}

VRESULT CVEnumProperty::GetCurSelId64(u64* id)
{
    return Guarded([&] { return Store(id, CurId()); });
}

VRESULT CVEnumProperty::SetCurSelById64(u64 id)
{
    return Select(id);
}

VRESULT CVEnumProperty::GetPropertySubDataType(VDataType* type)
{
    return Store(type, mIdType);
}

VRESULT CVEnumProperty::SetPropertySubDataType(VDataType type)
{
    return IsOneOf(type, VDataType_DWORD, VDataType_ENUM64) ? Store(&mIdType, type)
                                                            : kWarnPropertyInvalidDataType;
}

CVEnumProperty::Value CVEnumProperty::Accept(const Value& value) const
{
    RequireListed(value.id);
    Require(HasWideIds() || value.id <= std::numeric_limits<u32>::max(), kWarnPropertyDataInvalid);
    return value;
}

PropertyData CVEnumProperty::ToData(const Value& value) const
{
    if (!value.id)
        return {};
    return HasWideIds() ? DataOf(*value.id) : DataOf(static_cast<u32>(*value.id));
}

CVEnumProperty::Value CVEnumProperty::FromData(std::span<const u8> data) const
{
    return {HasWideIds() ? ReadData<u64>(data) : ReadData<u32>(data)};
}

std::u16string CVEnumProperty::ToText(const Value& value) const
{
    return value.id ? Join(NumberText(*value.id), ItemText(value)) : u"";
}

CVEnumProperty::Value CVEnumProperty::FromText(std::u16string_view text) const
{
    if (text.empty())
        return {};
    const auto [number, itemText] = Split(text);
    const u64 id = HasWideIds() ? ReadBits<u64>(number) : ReadBits<u32>(number);
    return {id, {id, std::u16string(itemText)}};
}

std::u16string_view CVEnumProperty::ItemText(const Value& value) const
{
    if (const EnumItem* item = FindItem(value.id))
        return item->text;
    return value.id == value.detail.id ? value.detail.text : std::u16string_view();
}

} // namespace Tessaro
