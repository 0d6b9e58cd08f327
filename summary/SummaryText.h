// The small changes of wording that a Field can ask for.
#pragma once

#include "params/WholeCharacters.h" // A line is cut to its field as the parameters' texts are.

#include <string>
#include <string_view>

namespace ZELWrapper {

/// `replacements` is a list of "value:replacement;". The first pair whose value is the whole of `text` counts.
std::u16string ApplyReplacements(std::u16string_view text, std::u16string_view replacements);

/// "Widescreen (16:9)" gives "16:9". A text without "(" stays as it is.
std::u16string PickTextFromBraces(std::u16string_view text);

/// "Upper_Field first" gives "UF first".
std::u16string AbbreviateUnderscoreWords(std::u16string_view text);

} // namespace ZELWrapper
