// Conversions between texts and numbers. None of them depends on the process's locale.
#pragma once

#include "tessaro/Types.h"

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Tessaro::StringUtils {

constexpr std::u16string_view kWhiteSpace = u" \t\n\v\f\r";

/// What is not well formed becomes U+FFFD.
std::string VUTF16ToUTF8(std::u16string_view text);
std::u16string VUTF8ToUTF16(std::string_view text);

/// A character beyond U+FFFF takes two units: a high surrogate, then a low one.
bool IsHighSurrogate(char32_t unit);
bool IsLowSurrogate(char32_t unit);
void AppendCharacter(std::u16string& text, char32_t character);

template <std::integral Integer>
std::u16string ToDecimal(Integer value)
{
    return VUTF8ToUTF16(std::to_string(value));
}

/// Fixed-point text with `digits` digits after the point.
std::u16string ToFixed(f64 value, u32 digits);

/// The number at the start of `text`, after any white space; 0 when there is none.
f64 VUTF16ToNumber(std::u16string_view text);

/// The unsigned decimal at the start of `text`, after any white space: "12ab" gives 12. Nothing when there is
/// none or it does not fit.
std::optional<u32> LeadingUnsigned(std::u16string_view text);

/// Fills the placeholders "^1", "^2", … of `pattern`. What is filled in is not searched again.
std::u16string VReplace(std::u16string_view pattern, std::initializer_list<std::u16string_view> arguments);

/// Replaces every occurrence of `placeholder`, which is not empty.
void ReplaceInString(std::u16string& text, std::u16string_view placeholder, std::u16string_view value);

inline bool Contains(std::u16string_view text, std::u16string_view part)
{
    return text.find(part) != std::u16string_view::npos;
}

} // namespace Tessaro::StringUtils
