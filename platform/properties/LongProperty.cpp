#include "platform/properties/ValueCoding.h"
#include "tessaro/properties/PlainProperties.h"

namespace Tessaro {

using namespace ValueCoding;

namespace {

/// Calls `function` with a zero of the integer type that has the data type's size and sign.
template <class Function>
auto WithIntegerType(VDataType type, Function function)
{
    switch (type) {
    case VDataType_BYTE:
        return function(u8{});
    case VDataType_WORD:
        return function(u16{});
    case VDataType_DWORD:
        return function(u32{});
    case VDataType_QWORD:
        return function(i64{});
    default:
        return function(i32{});
    }
}

CVLongProperty::Range RangeOfType(VDataType type)
{
    return WithIntegerType(type, []<class Integer>(Integer) {
        return CVLongProperty::Range{std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()};
    });
}

bool Includes(CVLongProperty::Range range, i64 value)
{
    return range.minimum <= value && value <= range.maximum;
}

} // namespace

CVLongProperty::CVLongProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : CVProperty(services, mediator)
{
}

void CVLongProperty::Declare(PropertyInfo info, const Definition& definition)
{
    Check(SetDataType(definition.type));
    mRange = definition.range;
    DeclareWithDefault(std::move(info), definition.value);
}

void CVLongProperty::SetRange(Range range)
{
    Require(range.minimum <= range.maximum, kErrInvalidArgument);
    mRange = range;
    AdjustValues([&](i64& value) { value = std::clamp(value, range.minimum, range.maximum); });
}

VRESULT CVLongProperty::GetMinRange(i32* minimum)
{
    return Store(minimum, static_cast<i32>(ShownRange().minimum));
}

VRESULT CVLongProperty::GetMaxRange(i32* maximum)
{
    return Store(maximum, static_cast<i32>(ShownRange().maximum));
}

VRESULT CVLongProperty::GetCurValue(i32* value)
{
    return Store(value, static_cast<i32>(CurValue()));
}

VRESULT CVLongProperty::SetCurValue(i32 value)
{
    return Change(Widen(value));
}

VRESULT CVLongProperty::SetDirectCurValue(i32 value)
{
    return ChangeDirect(Widen(value));
}

i64 CVLongProperty::Accept(i64 value) const
{
    Require(Includes(RangeOfType(DataType()), value), kWarnPropertyDataInvalid);
    Require(!mRange || Includes(*mRange, value), kWarnPropertyDataInvalid);
    return value;
}

PropertyData CVLongProperty::ToData(i64 value) const
{
    return WithIntegerType(DataType(),
                           [&]<class Integer>(Integer) { return DataOf(static_cast<Integer>(value)); });
}

i64 CVLongProperty::FromData(std::span<const u8> data) const
{
    return WithIntegerType(DataType(), [&]<class Integer>(Integer) -> i64 { return ReadData<Integer>(data); });
}

std::u16string CVLongProperty::ToText(i64 value) const
{
    return NumberText(value);
}

i64 CVLongProperty::FromText(std::u16string_view text) const
{
    return DataType() == VDataType_DWORD ? ReadBits<u32>(text) : ReadNumber<i64>(text);
}

i64 CVLongProperty::Widen(i32 bits) const
{
    return DataType() == VDataType_LONG ? i64{bits} : i64{static_cast<u32>(bits)};
}

CVLongProperty::Range CVLongProperty::ShownRange() const
{
    // The host compares limits as signed numbers, so a type's own range stops at what it takes for positive.
    const Range signedRange = RangeOfType(VDataType_LONG);
    return mRange.value_or(Range{DataType() == VDataType_LONG ? signedRange.minimum : 0,
                                 std::min(RangeOfType(DataType()).maximum, signedRange.maximum)});
}

} // namespace Tessaro
