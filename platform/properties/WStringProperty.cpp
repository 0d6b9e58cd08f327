#include "tessaro/properties/PlainProperties.h"

namespace Tessaro {

CVWStringProperty::CVWStringProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : CVProperty(services, mediator)
{
}

void CVWStringProperty::Declare(PropertyInfo info, const Definition& definition)
{
    Check(SetDataType(definition.type));
    mMaxLength = definition.maxLength;
    DeclareWithDefault(std::move(info), definition.value);
}

VRESULT CVWStringProperty::GetCurString(char16_t* buffer, u32* length)
{
    return AnswerText(CurValue(), buffer, length);
}

VRESULT CVWStringProperty::SetCurString(const char16_t* text)
{
    return Guarded([&] { return Change(&Required(text)); });
}

VRESULT CVWStringProperty::SetDirectCurString(const char16_t* text)
{
    return Guarded([&] { return ChangeDirect(&Required(text)); });
}

VRESULT CVWStringProperty::GetMaxStringLength(u32* length)
{
    return Store(length, mMaxLength);
}

std::u16string CVWStringProperty::Accept(const std::u16string& value) const
{
    std::u16string text = value.substr(0, value.find(u'\0'));
    Require(text.size() <= mMaxLength, kWarnPropertyInvalidDataSize);
    return text;
}

PropertyData CVWStringProperty::ToData(const std::u16string& value) const
{
    const auto* bytes = reinterpret_cast<const u8*>(value.c_str());
    return {bytes, bytes + (value.size() + 1) * sizeof(char16_t)};
}

std::u16string CVWStringProperty::FromData(std::span<const u8> data) const
{
    Require(data.size() % sizeof(char16_t) == 0, kWarnPropertyInvalidDataSize);
    std::u16string text(data.size() / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), data.data(), data.size());
    return text;
}

std::u16string CVWStringProperty::ToText(const std::u16string& value) const
{
    return value;
}

std::u16string CVWStringProperty::FromText(std::u16string_view text) const
{
    return std::u16string(text);
}

} // namespace Tessaro
