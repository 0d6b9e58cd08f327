/*
 * Shortens UTF-16 text to a number of code units without cutting a surrogate pair.
 */
#include "params/WholeCharacters.h"

#include "tessaro/foundation/StringUtils.h"

namespace ZELWrapper {

std::u16string_view CutWithoutSplitting(std::u16string_view text, size_t units)
{
    if (text.size() <= units)
        return text;
    // Tested first, because with `units` 0 there is no last unit.
    const bool splitsPair = units > 0 && Tessaro::StringUtils::IsHighSurrogate(text[units - 1]);
    return text.substr(0, splitsPair ? units - 1 : units);
}

} // namespace ZELWrapper
