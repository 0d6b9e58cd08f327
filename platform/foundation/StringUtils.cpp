#include "tessaro/foundation/StringUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Tessaro::StringUtils {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr u32 kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

constexpr u8 kContinuation = 0x80;
constexpr u32 kContinuationBits = 6;
constexpr u8 kContinuationMask = (1 << kContinuationBits) - 1;

/// One of the four lengths of a UTF-8 sequence.
struct UTF8Form {
    u8 lead;
    u8 leadMask; ///< The bits of the first byte that belong to the character.
    u32 continuations;
    char32_t first;
    char32_t last;
};

constexpr std::array<UTF8Form, 4> kUTF8Forms = {{
    {0x00, 0x7F, 0, 0, 0x7F},
    {0xC0, 0x1F, 1, 0x80, 0x7FF},
    {0xE0, 0x0F, 2, 0x800, 0xFFFF},
    {0xF0, 0x07, 3, kFirstSupplementary, kLastCharacter},
}};

bool IsCharacter(char32_t value)
{
    return value <= kLastCharacter && !IsHighSurrogate(value) && !IsLowSurrogate(value);
}

template <class Char>
char32_t TakeUnit(std::basic_string_view<Char>& text)
{
    const auto unit = static_cast<std::make_unsigned_t<Char>>(text.front());
    text.remove_prefix(1);
    return unit;
}

char32_t TakeCharacter(std::u16string_view& text)
{
    const char32_t unit = TakeUnit(text);
    if (!IsHighSurrogate(unit) || text.empty() || !IsLowSurrogate(text.front()))
        return unit;
    return kFirstSupplementary +
           ((unit & kSurrogateMask) << kSurrogateBits | (TakeUnit(text) & kSurrogateMask));
}

char32_t TakeCharacter(std::string_view& text)
{
    const char32_t lead = TakeUnit(text);
    const auto form = std::ranges::find_if(
        kUTF8Forms, [&](const UTF8Form& candidate) { return (lead & ~candidate.leadMask) == candidate.lead; });
    if (form == kUTF8Forms.end())
        return kReplacementCharacter;

    char32_t character = lead & form->leadMask;
    for (u32 i = 0; i < form->continuations; ++i) {
        if (text.empty() || (static_cast<u8>(text.front()) & ~kContinuationMask) != kContinuation)
            return kReplacementCharacter;
        character = character << kContinuationBits | (TakeUnit(text) & kContinuationMask);
    }
    return character >= form->first ? character : kReplacementCharacter;
}

void AppendUTF8(std::string& text, char32_t character)
{
    if (!IsCharacter(character))
        character = kReplacementCharacter;
    const UTF8Form& form = *std::ranges::lower_bound(kUTF8Forms, character, {}, &UTF8Form::last);
    text += static_cast<char>(form.lead | character >> (form.continuations * kContinuationBits));
    for (u32 left = form.continuations; left-- > 0;)
        text +=
            static_cast<char>(kContinuation | (character >> (left * kContinuationBits) & kContinuationMask));
}

template <class Number>
std::optional<Number> LeadingNumber(std::u16string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    if (text.starts_with(u'+'))
        text.remove_prefix(1);

    const std::string digits = VUTF16ToUTF8(text);
    Number number{};
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

} // namespace

bool IsHighSurrogate(char32_t unit)
{
    return (unit & ~kSurrogateMask) == kHighSurrogate;
}

bool IsLowSurrogate(char32_t unit)
{
    return (unit & ~kSurrogateMask) == kLowSurrogate;
}

void AppendCharacter(std::u16string& text, char32_t character)
{
    if (!IsCharacter(character))
        character = kReplacementCharacter;
    if (character < kFirstSupplementary) {
        text += static_cast<char16_t>(character);
        return;
    }
    text += static_cast<char16_t>(kHighSurrogate | (character - kFirstSupplementary) >> kSurrogateBits);
    text += static_cast<char16_t>(kLowSurrogate | (character & kSurrogateMask));
}

std::string VUTF16ToUTF8(std::u16string_view text)
{
    std::string converted;
    while (!text.empty())
        AppendUTF8(converted, TakeCharacter(text));
    return converted;
}

std::u16string VUTF8ToUTF16(std::string_view text)
{
    std::u16string converted;
    while (!text.empty())
        AppendCharacter(converted, TakeCharacter(text));
    return converted;
}

std::u16string ToFixed(f64 value, u32 digits)
{
    constexpr size_t kSignAndPoint = 2;
    constexpr size_t kMostWholeDigits = std::numeric_limits<f64>::max_exponent10 + 1;
    std::string text(kSignAndPoint + kMostWholeDigits + digits, '\0');
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                                    static_cast<int>(digits))
                          .ptr;
    return VUTF8ToUTF16({text.c_str(), end});
}

f64 VUTF16ToNumber(std::u16string_view text)
{
    // A word that happens to start with "inf" or "nan" is no number.
    const f64 number = LeadingNumber<f64>(text).value_or(0);
    return std::isfinite(number) ? number : 0;
}

std::optional<u32> LeadingUnsigned(std::u16string_view text)
{
    return LeadingNumber<u32>(text);
}

std::u16string VReplace(std::u16string_view pattern, std::initializer_list<std::u16string_view> arguments)
{
    const auto placeholders = std::u16string_view(u"123456789").substr(0, arguments.size());
    std::u16string filled;
    while (!pattern.empty()) {
        const auto unit = static_cast<char16_t>(TakeUnit(pattern));
        if (unit == u'^' && !pattern.empty() && Contains(placeholders, pattern.substr(0, 1)))
            filled += std::data(arguments)[TakeUnit(pattern) - u'1'];
        else
            filled += unit;
    }
    return filled;
}

void ReplaceInString(std::u16string& text, std::u16string_view placeholder, std::u16string_view value)
{
    for (size_t at = text.find(placeholder); at != text.npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace Tessaro::StringUtils
