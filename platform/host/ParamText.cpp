#include "platform/host/ParamText.h"

#include "tessaro/support/Lookup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Host {
namespace {

using namespace Tessaro;
using RX::HostParamType;

constexpr std::pair<HostParamType, std::string_view> kTypeNames[] = {
    {HostParamType::kBool, "bool"},     {HostParamType::kInt, "int"},
    {HostParamType::kFloat, "float"},   {HostParamType::kInt64, "int64"},
    {HostParamType::kString, "string"}, {HostParamType::kButton, "button"},
    {HostParamType::kGroup, "group"},   {HostParamType::kMultiGroup, "multi-group"},
    {HostParamType::kPoint, "point"},
};

struct Writer {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::u16string& text) const
    {
        return '"' + StringUtils::VUTF16ToUTF8(text) + '"';
    }

    /// The shortest text that reads back as the same number.
    std::string operator()(f64 number) const
    {
        char digits[32];
        return {digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr};
    }

    template <class T>
    std::string operator()(const T& value) const
    {
        return StringUtils::VUTF16ToUTF8(RX::ValueToText(value));
    }
};

/// Answers whether the whole text is a value of the type.
struct Reader {
    std::string_view text;

    bool operator()(std::monostate) const { return false; }

    bool operator()(bool& value) const
    {
        value = text == "true";
        return value || text == "false";
    }

    bool operator()(std::u16string& value) const
    {
        value = StringUtils::VUTF8ToUTF16(text);
        return true;
    }

    bool operator()(RX::Point& value) const
    {
        const size_t colon = text.find(':');
        return colon != text.npos && Reader{text.substr(0, colon)}(value.x) &&
               Reader{text.substr(colon + 1)}(value.y);
    }

    template <class Number>
    bool operator()(Number& value) const
    {
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        return error == std::errc() && stop == end && std::isfinite(value);
    }
};

bool IsSet(const Value& value)
{
    return !std::holds_alternative<std::monostate>(value);
}

/// Empty when there are no items.
std::string Enclosed(char open, const std::vector<std::string>& items, char close)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? std::string{' ', open} : ", ") + item;
    return text.empty() ? text : text + close;
}

std::string DescribeList(const Param& param)
{
    std::vector<std::string> items;
    for (const ListValue& item : param.list)
        items.push_back(ToText(item.value) + ' ' + ToText(item.text));
    if (param.allowsUnlistedValues)
        items.emplace_back("...");
    return Enclosed('{', items, '}');
}

std::string DescribeStates(const Param& param)
{
    std::vector<std::string> states;
    if (param.optional)
        states.emplace_back(param.optionalEnabled ? "optional on" : "optional off");
    if (param.disabled)
        states.emplace_back("disabled");
    if (param.hidden)
        states.emplace_back("hidden");
    return Enclosed('(', states, ')');
}

std::string DescribeIndented(const ParamNodes& nodes, const std::string& indent)
{
    std::string text;
    for (const auto& node : nodes)
        text += indent + Describe(node->Data()) + '\n' + DescribeIndented(node->Children(), indent + "  ");
    return text;
}

} // namespace

std::string ToText(const Value& value)
{
    return std::visit(Writer(), value);
}

std::optional<Value> ParseValue(const Param& param, std::string_view text)
{
    if (Value value = ZeroOf(param.type); std::visit(Reader{text}, value))
        return value;
    const auto listed = std::ranges::find(param.list, StringUtils::VUTF8ToUTF16(text), &ListValue::text);
    if (listed == param.list.end())
        return std::nullopt;
    return listed->value;
}

std::string Describe(const Param& param)
{
    std::string line = StringUtils::VUTF16ToUTF8(param.identifier);
    if (!param.name.empty())
        line += ' ' + ToText(param.name);
    line += ' ';
    line += Lookup(kTypeNames, param.type).value_or("none");
    if (IsSet(param.value))
        line += " = " + (param.masked ? "***" : ToText(param.value));
    if (IsSet(param.minimum))
        line += " [" + ToText(param.minimum) + ".." + ToText(param.maximum) + ']';
    return line + DescribeList(param) + DescribeStates(param);
}

std::string Describe(const ParamNodes& nodes)
{
    return DescribeIndented(nodes, "");
}

} // namespace Host
