#include "platform/properties/ValueCoding.h"
#include "tessaro/properties/PlainProperties.h"

namespace Tessaro {

using namespace ValueCoding;

namespace {

/// What a property without a range reports; it survives the host's rounding to single precision.
constexpr CVFloatProperty::Range kWidestRange{std::numeric_limits<f32>::lowest(),
                                              std::numeric_limits<f32>::max()};

f64 InSinglePrecision(f64 value)
{
    return static_cast<f32>(value);
}

} // namespace

CVFloatProperty::CVFloatProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : CVProperty(services, mediator)
{
}

void CVFloatProperty::Declare(PropertyInfo info, const Definition& definition)
{
    Check(SetDataType(definition.type));
    if (definition.range)
        SetRange(*definition.range);
    mDigits = definition.digits;
    DeclareWithDefault(std::move(info), definition.value);
}

void CVFloatProperty::SetRange(Range range)
{
    Require(range.minimum <= range.maximum, kErrInvalidArgument);
    mRange = range;
    AdjustValues([&](f64& value) { value = std::clamp(value, range.minimum, range.maximum); });
}

VRESULT CVFloatProperty::GetMinRange(f64* minimum)
{
    return Store(minimum, mRange.value_or(kWidestRange).minimum);
}

VRESULT CVFloatProperty::GetMaxRange(f64* maximum)
{
    return Store(maximum, mRange.value_or(kWidestRange).maximum);
}

VRESULT CVFloatProperty::GetCurValue(f64* value)
{
    return Store(value, CurValue());
}

VRESULT CVFloatProperty::SetCurValue(f64 value)
{
    return Change(value);
}

VRESULT CVFloatProperty::SetDirectCurValue(f64 value)
{
    return ChangeDirect(value);
}

VRESULT CVFloatProperty::GetSignificantDigitAfterPoint(u32* digits)
{
    return Store(digits, mDigits);
}

VRESULT CVFloatProperty::SetSignificantDigitAfterPoint(u32 digits)
{
    return Store(&mDigits, digits);
}

f64 CVFloatProperty::Accept(f64 value) const
{
    if (!mRange)
        return value;
    // The host may know a limit only in single precision; that number still means the limit.
    const f64 nearest = std::clamp(value, mRange->minimum, mRange->maximum);
    Require(value == nearest || value == InSinglePrecision(nearest), kWarnPropertyDataInvalid);
    return nearest;
}

PropertyData CVFloatProperty::ToData(f64 value) const
{
    return DataType() == VDataType_FLOAT ? DataOf(static_cast<f32>(value)) : DataOf(value);
}

f64 CVFloatProperty::FromData(std::span<const u8> data) const
{
    return DataType() == VDataType_FLOAT ? ReadData<f32>(data) : ReadData<f64>(data);
}

std::u16string CVFloatProperty::ToText(f64 value) const
{
    return NumberText(value);
}

f64 CVFloatProperty::FromText(std::u16string_view text) const
{
    return ReadNumber<f64>(text);
}

} // namespace Tessaro
