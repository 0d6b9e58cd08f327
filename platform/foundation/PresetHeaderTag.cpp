#include "platform/foundation/PresetHeaderTag.h"

#include "platform/foundation/PresetEscapes.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/Exceptions.h"
#include "tessaro/support/Lookup.h"

#include <charconv>

namespace Tessaro {
namespace {

constexpr size_t kNotFound = std::u16string_view::npos;
constexpr size_t kLineLength = 1024;

constexpr std::pair<std::string_view, char32_t> kEntities[] = {
    {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''},
};

/// Takes what comes before the next `delimiter` off `text`, and the delimiter too. Nothing if there is none.
std::optional<std::u16string_view> TakeUntil(std::u16string_view& text, char16_t delimiter)
{
    const size_t end = text.find(delimiter);
    if (end == kNotFound)
        return std::nullopt;
    const std::u16string_view taken = text.substr(0, end);
    text.remove_prefix(end + 1);
    return taken;
}

/// The character for what stands between "&" and ";": an entity's name, "#" and a decimal or "#x" and a hex
/// number.
std::optional<char32_t> ResolveEscape(std::string_view escape)
{
    if (!escape.starts_with('#'))
        return Lookup(kEntities, escape);

    const bool isHex = escape.starts_with("#x");
    escape.remove_prefix(isHex ? 2 : 1);
    u32 character = 0;
    const char* end = escape.data() + escape.size();
    if (std::from_chars(escape.data(), end, character, isHex ? 16 : 10).ptr != end || character == 0)
        return std::nullopt;
    return character;
}

/// An "&" that starts no escape stands for itself.
std::u16string Unescape(std::u16string_view text)
{
    std::u16string plain;
    while (const auto before = TakeUntil(text, u'&')) {
        plain += *before;
        std::u16string_view escapeOnward = text.substr(0, text.find(u'&'));
        const auto escape = TakeUntil(escapeOnward, u';');
        const auto character = escape ? ResolveEscape(StringUtils::VUTF16ToUTF8(*escape)) : std::nullopt;
        StringUtils::AppendCharacter(plain, character.value_or(U'&'));
        if (character)
            text.remove_prefix(escape->size() + 1);
    }
    return plain.append(text);
}

/// The word before the "=" in what precedes a value's opening quote.
std::u16string_view AttributeName(std::u16string_view beforeValue)
{
    std::u16string_view name = beforeValue.substr(0, beforeValue.rfind(u'='));
    name = name.substr(0, name.find_last_not_of(StringUtils::kWhiteSpace) + 1);
    return name.substr(name.find_last_of(StringUtils::kWhiteSpace) + 1);
}

/// Reads on in `text`; `tag` carries an unfinished tag from one call to the next. True once it holds the
/// header.
bool ScanForHeaderTag(std::u16string_view text, std::u16string& tag)
{
    for (const char16_t unit : text) {
        if (unit == u'<' || !tag.empty())
            tag += unit;
        if (unit != u'>')
            continue;
        if (StringUtils::Contains(tag, kPresetHeaderTag))
            return true;
        tag.clear();
    }
    return false;
}

} // namespace

std::optional<std::u16string> FindHeaderTag(IVPresetStream& stream)
{
    std::u16string tag;
    for (std::u16string line; VUtilsReadStringFromStream(stream, line, kLineLength) == kOK;) {
        if (ScanForHeaderTag(line, tag))
            return tag;
    }
    return std::nullopt;
}

std::u16string AttributeValue(std::u16string_view tag, std::u16string_view name)
{
    // Walking from quote to quote keeps a name that occurs inside a value from being taken for an attribute.
    while (const auto beforeValue = TakeUntil(tag, u'"')) {
        const auto value = TakeUntil(tag, u'"');
        if (value && AttributeName(*beforeValue) == name)
            return RestorePresetValue(Unescape(*value));
    }
    return {};
}

VRESULT VIsPresetForThisWriter(const char16_t* presetText, u32 textUnits, const char16_t* formatName,
                               bool* result)
{
    return Guarded([&] {
        Require(presetText && formatName && result, kErrNullArgument);
        std::u16string tag;
        *result = *formatName != u'\0' && ScanForHeaderTag({presetText, textUnits}, tag) &&
                  AttributeValue(tag, kPresetFormatAttribute) == formatName;
    });
}

} // namespace Tessaro
