#include "platform/properties/ValueCoding.h"
#include "tessaro/properties/EnumProperties.h"

namespace Tessaro {

using namespace ValueCoding;

namespace {

struct RawRatio {
    u32 id;
    CustomRatio custom;
};

} // namespace

CVRatioProperty::CVRatioProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : ListProperty(services, mediator)
{
}

void CVRatioProperty::Declare(PropertyInfo info, const Definition& definition)
{
    SetItems(definition.items);
    DeclareWithDefault(std::move(info), {IdOrFirst(definition.value), definition.custom});
}

void CVRatioProperty::SetItems(std::vector<EnumItem> items)
{
    if (std::ranges::count(items, kCustomRatioId, &EnumItem::id) == 0)
        items.push_back({kCustomRatioId, u"Custom"});
    ListProperty::SetItems(std::move(items));
}

VRESULT CVRatioProperty::GetEnumString(u32 index, char16_t* buffer, u32* length, u32* id)
{
    return AnswerItem(index, buffer, length, id);
}

VRESULT CVRatioProperty::GetCustomRatio(u32* numerator, u32* denominator)
{
    return Guarded([&] {
        Required(numerator) = CurValue().detail.numerator;
        Required(denominator) = CurValue().detail.denominator;
    });
}

VRESULT CVRatioProperty::SetCustomRatio(u32 numerator, u32 denominator)
{
    return Change({kCustomRatioId, {numerator, denominator}});
}

VRESULT CVRatioProperty::GetCustomEuumId(u32* id)
{
    return Store(id, kCustomRatioId);
}

CVRatioProperty::Value CVRatioProperty::Accept(const Value& value) const
{
    RequireListed(value.id);
    const bool isRatio = value.detail.numerator != 0 && value.detail.denominator != 0;
    Require(Items().empty() || isRatio, kWarnPropertyDataInvalid);
    return value;
}

PropertyData CVRatioProperty::ToData(const Value& value) const
{
    return value.id ? DataOf(RawRatio{static_cast<u32>(*value.id), value.detail}) : PropertyData();
}

CVRatioProperty::Value CVRatioProperty::FromData(std::span<const u8> data) const
{
    const auto raw = ReadData<RawRatio>(data);
    return {raw.id, raw.custom};
}

std::u16string CVRatioProperty::ToText(const Value& value) const
{
    if (value.id != kCustomRatioId)
        return value.id ? NumberText(*value.id) : u"";
    return Join(NumberText(kCustomRatioId),
                Join(NumberText(value.detail.numerator), NumberText(value.detail.denominator)));
}

CVRatioProperty::Value CVRatioProperty::FromText(std::u16string_view text) const
{
    if (text.empty())
        return {};
    const auto [id, ratio] = Split(text);
    if (ratio.empty())
        return {ReadBits<u32>(id), CurValue().detail};
    const auto [numerator, denominator] = Split(ratio);
    return {ReadBits<u32>(id), {ReadNumber<u32>(numerator), ReadNumber<u32>(denominator)}};
}

} // namespace Tessaro
