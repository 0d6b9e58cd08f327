// The values that pass between the bridge and the host's parameter tree.
#pragma once

#include "platform/framework/SharedPtr.h"
#include "tessaro/foundation/StringUtils.h"

#include <string>

struct CPoint;

namespace KSB {

/// The bridge uses it for ratios: x is the numerator, y the denominator.
template <class Point>
struct ParamPoint {
    u32 x = 0;
    u32 y = 0;

    friend bool operator==(const ParamPoint&, const ParamPoint&) = default;
};

} // namespace KSB

namespace RX {

using Point = KSB::ParamPoint<CPoint>;

enum class ParamValueType : u32 { kInt = 5, kInt64 = 7, kDouble = 10, kString = 11, kBool = 12, kPoint = 15 };

/// The text form of a value of each type.
template <std::integral Integer>
std::u16string ValueToText(Integer value)
{
    return Tessaro::StringUtils::ToDecimal(value);
}

inline std::u16string ValueToText(bool value)
{
    return value ? u"true" : u"false";
}

inline std::u16string ValueToText(f64 value)
{
    constexpr u32 kDigits = 24;
    return Tessaro::StringUtils::ToFixed(value, kDigits);
}

inline std::u16string ValueToText(const std::u16string& value)
{
    return value;
}

/// Both halves are unsigned, as a ratio's are.
inline std::u16string ValueToText(const Point& value)
{
    return ValueToText(value.x) + u':' + ValueToText(value.y);
}

class ParamValueBase {
public:
    /// The deleting destructor.
    virtual void Destroy() = 0;
    virtual ParamValueType GetType() const = 0;

protected:
    ~ParamValueBase() = default;
};

/// `T` is `i32`, `i64`, `f64`, `std::u16string`, `bool` or `Point`.
template <class T>
class ParamValue final : public ParamValueBase {
public:
    ParamValue() = default;
    explicit ParamValue(const T& value) : mValue(value) {}

    void Destroy() override { delete this; }

    ParamValueType GetType() const override
    {
        if constexpr (std::same_as<T, i32>)
            return ParamValueType::kInt;
        else if constexpr (std::same_as<T, i64>)
            return ParamValueType::kInt64;
        else if constexpr (std::same_as<T, f64>)
            return ParamValueType::kDouble;
        else if constexpr (std::same_as<T, std::u16string>)
            return ParamValueType::kString;
        else if constexpr (std::same_as<T, bool>)
            return ParamValueType::kBool;
        else {
            static_assert(std::same_as<T, Point>);
            return ParamValueType::kPoint;
        }
    }

    virtual void SetValue(const T& value) { mValue = value; }
    virtual T GetValue() const { return mValue; }
    /// The host framework's own text of the value, which differs from `ValueToText` only for a point: the host
    /// shows its halves signed.
    virtual std::u16string ToString() const
    {
        if constexpr (std::same_as<T, Point>)
            return ValueToText(static_cast<i32>(mValue.x)) + u':' + ValueToText(static_cast<i32>(mValue.y));
        else
            return ValueToText(mValue);
    }
    virtual KSB::SharedPtr<ParamValueBase> Clone() const
    {
        return KSB::SharedPtr<ParamValueBase>(new ParamValue(mValue));
    }

private:
    T mValue{};
};

} // namespace RX
