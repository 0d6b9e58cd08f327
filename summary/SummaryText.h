// The small changes of wording that a Field can ask for.
#pragma once

#include <string>
#include <string_view>

namespace ZELWrapper {

/// `replacements` is a list of "value:replacement;". The first pair whose value is the whole of `text` counts.
std::u16string ApplyReplacements(std::u16string_view text, std::u16string_view replacements);

/// "Widescreen (16:9)" gives "16:9". A text without "(" stays as it is.
std::u16string PickTextFromBraces(std::u16string_view text);

/// "Upper_Field first" gives "UF first".
std::u16string AbbreviateUnderscoreWords(std::u16string_view text);

/// At most the first `units` units of `text`, one fewer where the last would be the first half of a character
/// of two units.
std::u16string_view CutWithoutSplitting(std::u16string_view text, size_t units);

} // namespace ZELWrapper
