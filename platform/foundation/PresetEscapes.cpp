#include "platform/foundation/PresetEscapes.h"

#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/Lookup.h"

namespace Tessaro {
namespace {

/// White space is among them because a parser turns it into blanks.
constexpr std::pair<char16_t, std::u16string_view> kReferences[] = {
    {u'&', u"&amp;"}, {u'<', u"&lt;"},   {u'>', u"&gt;"},   {u'"', u"&quot;"},
    {u'\t', u"&#9;"}, {u'\n', u"&#10;"}, {u'\r', u"&#13;"},
};

constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";
constexpr std::u16string_view kEscapeStart = u"_x";
constexpr size_t kEscapeDigits = 4;
constexpr size_t kEscapeLength = kEscapeStart.size() + kEscapeDigits + 1;

bool IsXMLCharacter(char16_t unit)
{
    return (unit >= 0x20 && unit < 0xD800) || (unit >= 0xE000 && unit <= 0xFFFD);
}

bool StartsWithSurrogatePair(std::u16string_view text)
{
    return text.size() >= 2 && StringUtils::IsHighSurrogate(text[0]) && StringUtils::IsLowSurrogate(text[1]);
}

/// The unit of the "_xHHHH" at the start of `text`, whether or not the closing "_" follows.
std::optional<char16_t> LeadingEscapedUnit(std::u16string_view text)
{
    if (!text.starts_with(kEscapeStart) || text.size() < kEscapeStart.size() + kEscapeDigits)
        return std::nullopt;
    size_t unit = 0;
    for (const char16_t digit : text.substr(kEscapeStart.size(), kEscapeDigits)) {
        const size_t value = kHexDigits.find(digit);
        if (value == kHexDigits.npos)
            return std::nullopt;
        unit = unit * 16 + value;
    }
    return static_cast<char16_t>(unit);
}

void AppendEscape(std::u16string& text, char16_t unit)
{
    text += kEscapeStart;
    for (const int shift : {12, 8, 4, 0})
        text += kHexDigits[(unit >> shift) & 0xF];
    text += u'_';
}

} // namespace

std::u16string EscapePresetValue(std::u16string_view text)
{
    std::u16string escaped;
    while (!text.empty()) {
        const size_t units = StartsWithSurrogatePair(text) ? 2 : 1;
        if (const auto reference = Lookup(kReferences, text[0]))
            escaped += *reference;
        else if (units == 2 || (IsXMLCharacter(text[0]) && !LeadingEscapedUnit(text)))
            escaped += text.substr(0, units);
        else
            AppendEscape(escaped, text[0]);
        text.remove_prefix(units);
    }
    return escaped;
}

std::u16string RestorePresetValue(std::u16string_view parsed)
{
    std::u16string text;
    while (!parsed.empty()) {
        const bool closed = parsed.size() >= kEscapeLength && parsed[kEscapeLength - 1] == u'_';
        const auto unit = closed ? LeadingEscapedUnit(parsed) : std::nullopt;
        text += unit.value_or(parsed[0]);
        parsed.remove_prefix(unit ? kEscapeLength : 1);
    }
    return text;
}

} // namespace Tessaro
