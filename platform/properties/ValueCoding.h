// Values as raw data and as saved text; for the property library's own use. What reads throws its refusal.
#pragma once

#include "tessaro/foundation/StringUtils.h"
#include "tessaro/properties/PropertyBase.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace Tessaro::ValueCoding {

template <class T>
PropertyData DataOf(const T& value)
{
    const auto* bytes = reinterpret_cast<const u8*>(&value);
    return {bytes, bytes + sizeof value};
}

template <class T>
T ReadData(std::span<const u8> data)
{
    Require(data.size() == sizeof(T), kWarnPropertyInvalidDataSize);
    T value;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

/// The shortest text that reads back as exactly this number.
template <class Number>
std::u16string NumberText(Number value)
{
    std::array<char, 32> text;
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

/// Nothing unless the whole text is a number that fits.
template <class Number>
std::optional<Number> TryReadNumber(std::u16string_view text)
{
    const std::string narrow = StringUtils::VUTF16ToUTF8(text);
    const char* end = narrow.data() + narrow.size();
    Number value{};
    const auto [stop, error] = std::from_chars(narrow.data(), end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

template <class Number>
Number ReadNumber(std::u16string_view text)
{
    const auto value = TryReadNumber<Number>(text);
    Require(value.has_value(), kWarnPropertyDataInvalid);
    return *value;
}

/// The host keeps unsigned values in signed parameters, so one may come back as a negative number.
template <class Unsigned>
Unsigned ReadBits(std::u16string_view text)
{
    if (text.starts_with(u'-'))
        return static_cast<Unsigned>(ReadNumber<std::make_signed_t<Unsigned>>(text));
    return ReadNumber<Unsigned>(text);
}

constexpr char16_t kSeparator = u':';

/// What stands before the first separator, and what after it.
inline std::pair<std::u16string_view, std::u16string_view> Split(std::u16string_view text)
{
    const size_t separator = text.find(kSeparator);
    if (separator == std::u16string_view::npos)
        return {text, {}};
    return {text.substr(0, separator), text.substr(separator + 1)};
}

/// An empty `rest` needs no separator.
inline std::u16string Join(const std::u16string& first, std::u16string_view rest)
{
    return rest.empty() ? first : (first + kSeparator).append(rest);
}

} // namespace Tessaro::ValueCoding
