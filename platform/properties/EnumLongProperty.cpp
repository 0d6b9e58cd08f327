#include "platform/properties/ValueCoding.h"
#include "tessaro/properties/EnumProperties.h"

namespace Tessaro {

using namespace ValueCoding;

CVEnumLongProperty::CVEnumLongProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : CVProperty(services, mediator)
{
}

void CVEnumLongProperty::Declare(PropertyInfo info, const Definition& definition)
{
    SetItems(definition.items);
    DeclareWithDefault(std::move(info), definition.value ? definition.value : CurValue());
}

void CVEnumLongProperty::SetItems(std::vector<u32> items)
{
    mItems = std::move(items);
    AdjustValues([&](Value& value) {
        if (!Allows(value))
            value = mItems.front();
    });
}

VRESULT CVEnumLongProperty::GetEnumCount(u32* count)
{
    return Store(count, static_cast<u32>(mItems.size()));
}

VRESULT CVEnumLongProperty::GetEnumLongValue(u32 index, u32* value)
{
    return index < mItems.size() ? Store(value, mItems[index]) : kErrInvalidIndex;
}

VRESULT CVEnumLongProperty::GetCurSelIndex(u32* index)
{
    const auto item = std::find(mItems.begin(), mItems.end(), CurValue());
    return item == mItems.end() ? kWarnPropertyDataInvalid
                                : Store(index, static_cast<u32>(item - mItems.begin()));
}

VRESULT CVEnumLongProperty::GetCurSelLongValue(u32* value)
{
    return CurValue() ? Store(value, *CurValue()) : kWarnPropertyDataInvalid;
}

VRESULT CVEnumLongProperty::SetCurSelIndex(u32 index)
{
    return index < mItems.size() ? Change(mItems[index]) : kErrInvalidIndex;
}

VRESULT CVEnumLongProperty::SetCurSelLongValue(u32 value)
{
    return Change(value);
}

VRESULT CVEnumLongProperty::SetDirectCurValue(u32 value)
{
    return ChangeDirect(value);
}

CVEnumLongProperty::Value CVEnumLongProperty::Accept(Value value) const
{
    Require(Allows(value), kWarnPropertyDataInvalid);
    return value;
}

PropertyData CVEnumLongProperty::ToData(Value value) const
{
    return value ? DataOf(*value) : PropertyData();
}

CVEnumLongProperty::Value CVEnumLongProperty::FromData(std::span<const u8> data) const
{
    return ReadData<u32>(data);
}

std::u16string CVEnumLongProperty::ToText(Value value) const
{
    return value ? NumberText(*value) : u"";
}

CVEnumLongProperty::Value CVEnumLongProperty::FromText(std::u16string_view text) const
{
    return text.empty() ? Value() : ReadBits<u32>(text);
}

bool CVEnumLongProperty::Allows(Value value) const
{
    return mItems.empty() || std::find(mItems.begin(), mItems.end(), value) != mItems.end();
}

} // namespace Tessaro
