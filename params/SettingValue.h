#pragma once

#include "platform/framework/ParamValue.h"

#include <variant>

namespace ZELWrapper {

/// A value on its way between an engine property and a host parameter. Buttons and the like have none.
using SettingValue = std::variant<std::monostate, bool, i32, i64, f64, std::u16string, RX::Point>;

/// One row of a parameter's popup.
struct ListEntry {
    SettingValue value;
    std::u16string text;
};

template <class Number>
struct Range {
    Number minimum;
    Number maximum;
};

/// For `std::visit`: one function to a kind of value.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace ZELWrapper
