/*
 * Rewrites short texts by cutting them at marks, without any state. SplitAt does the cutting for
 * all three public functions, and its halves are views into the caller's text, so results are
 * copied into new strings before they are returned.
 */
#include "summary/SummaryText.h"

#include "tessaro/foundation/StringUtils.h"

#include <optional>

namespace ZELWrapper {

namespace {

struct Halves {
    std::u16string_view before;
    std::u16string_view after;
};

/// Nothing when `text` lacks the `mark`.
std::optional<Halves> SplitAt(std::u16string_view text, char16_t mark)
{
    const size_t position = text.find(mark);
    if (position == std::u16string_view::npos)
        return std::nullopt;
    return Halves{text.substr(0, position), text.substr(position + 1)};
}

std::u16string FirstCharacter(std::u16string_view text)
{
    const bool startsSurrogatePair = !text.empty() && Tessaro::StringUtils::IsHighSurrogate(text[0]);
    // Takes both units of a surrogate pair, since half of one is no character. An empty text gives
    // an empty result.
    return std::u16string(text.substr(0, startsSurrogatePair ? 2 : 1));
}

std::u16string Abbreviate(std::u16string_view word)
{
    // Only the first underscore splits, so "A_B_C" gives "AB".
    const auto parts = SplitAt(word, u'_');
    return parts ? FirstCharacter(word) + FirstCharacter(parts->after) : std::u16string(word);
}

} // namespace

std::u16string ApplyReplacements(std::u16string_view text, std::u16string_view replacements)
{
    // An entry counts only up to its ";", so a last one without it is ignored. The value ends at
    // the first ":", while the replacement may hold more: "wide:16:9;" turns "wide" into "16:9".
    for (auto list = SplitAt(replacements, u';'); list; list = SplitAt(list->after, u';')) {
        const auto pair = SplitAt(list->before, u':');
        if (pair && pair->before == text)
            return std::u16string(pair->after);
    }
    return std::u16string(text);
}

std::u16string PickTextFromBraces(std::u16string_view text)
{
    if (const auto opened = SplitAt(text, u'('))
        text = opened->after.substr(0, opened->after.find(u')'));
    return std::u16string(text);
}

std::u16string AbbreviateUnderscoreWords(std::u16string_view text)
{
    std::u16string abbreviated;
    while (const auto words = SplitAt(text, u' ')) {
        // The space is put back after each word, so runs of spaces survive.
        abbreviated += Abbreviate(words->before) + u' ';
        text = words->after;
    }
    return abbreviated + Abbreviate(text);
}

} // namespace ZELWrapper
