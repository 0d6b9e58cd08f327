#include "platform/properties/ValueCoding.h"
#include "tessaro/properties/PlainProperties.h"

namespace Tessaro {

using namespace ValueCoding;

CVBoolProperty::CVBoolProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : CVProperty(services, mediator)
{
}

void CVBoolProperty::Declare(PropertyInfo info, const Definition& definition)
{
    DeclareWithDefault(std::move(info), definition.value);
}

VRESULT CVBoolProperty::GetCurValue(u8* value)
{
    return Store(value, CurValue());
}

VRESULT CVBoolProperty::SetCurValue(u8 value)
{
    return Change(value != 0);
}

VRESULT CVBoolProperty::SetDirectCurValue(u8 value)
{
    return ChangeDirect(value != 0);
}

bool CVBoolProperty::Accept(bool value) const
{
    return value;
}

PropertyData CVBoolProperty::ToData(bool value) const
{
    return DataOf<u8>(value);
}

bool CVBoolProperty::FromData(std::span<const u8> data) const
{
    return ReadData<u8>(data) != 0;
}

std::u16string CVBoolProperty::ToText(bool value) const
{
    return value ? u"1" : u"0";
}

bool CVBoolProperty::FromText(std::u16string_view text) const
{
    return ReadNumber<u8>(text) != 0;
}

} // namespace Tessaro
