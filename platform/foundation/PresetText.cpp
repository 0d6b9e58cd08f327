#include "platform/foundation/PresetText.h"

#include "platform/foundation/StringUtils.h"
#include "tessaro/support/Exceptions.h"
#include "tessaro/support/Lookup.h"

#include <algorithm>

namespace Tessaro {
namespace {

constexpr size_t kNotFound = std::u16string_view::npos;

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
    return text.size() >= 2 && (text[0] & 0xFC00) == 0xD800 && (text[1] & 0xFC00) == 0xDC00;
}

/// The unit of the "_xHHHH" at the start of `text`, whether or not the closing "_" follows.
std::optional<char16_t> LeadingEscapedUnit(std::u16string_view text)
{
    if (!text.starts_with(kEscapeStart) || text.size() < kEscapeStart.size() + kEscapeDigits)
        return std::nullopt;
    size_t unit = 0;
    for (const char16_t digit : text.substr(kEscapeStart.size(), kEscapeDigits)) {
        const size_t value = kHexDigits.find(digit);
        if (value == kNotFound)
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

/// Text that looks like an escape, or like the key that readers of the header search for.
bool WouldBeMisread(std::u16string_view text)
{
    return LeadingEscapedUnit(text) || text.starts_with(kPresetFormatNameKey);
}

} // namespace

std::optional<std::u16string_view> FindPresetHeaderTag(std::u16string_view& text)
{
    while (true) {
        text.remove_prefix(std::min(text.find(u'<'), text.size()));
        const size_t end = text.find(u'>');
        if (end == kNotFound)
            return std::nullopt;
        const std::u16string_view tag = text.substr(0, end + 1);
        text.remove_prefix(tag.size());
        if (StringUtils::Contains(tag, kPresetHeaderTag))
            return tag;
    }
}

std::u16string_view PresetTagValue(std::u16string_view tag, std::u16string_view key)
{
    const size_t found = tag.find(key);
    const size_t open = found == kNotFound ? kNotFound : tag.find(u'"', found + key.size() + 1);
    const size_t close = open == kNotFound ? kNotFound : tag.find(u'"', open + 1);
    return close == kNotFound ? std::u16string_view() : tag.substr(open + 1, close - open - 1);
}

std::u16string EscapePresetValue(std::u16string_view text)
{
    std::u16string escaped;
    while (!text.empty()) {
        const size_t units = StartsWithSurrogatePair(text) ? 2 : 1;
        if (const auto reference = Lookup(kReferences, text[0]))
            escaped += *reference;
        else if (units == 2 || (IsXMLCharacter(text[0]) && !WouldBeMisread(text)))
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

VRESULT VIsPresetForThisWriter(const char16_t* presetText, u32 textUnits, const char16_t* formatName,
                               bool* result)
{
    return Guarded([&] {
        Require(presetText && formatName && result, kErrNullArgument);
        std::u16string_view text(presetText, textUnits);
        const std::u16string_view named =
            PresetTagValue(FindPresetHeaderTag(text).value_or(u""), kPresetFormatNameKey);
        *result = !named.empty() && named == EscapePresetValue(formatName);
    });
}

} // namespace Tessaro
