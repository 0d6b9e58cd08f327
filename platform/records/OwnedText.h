// The texts of the plain records: terminated, made with `new[]`, or null.
#pragma once

#include "tessaro/support/SizeQuery.h"

namespace Tessaro {

/// Frees `owned` and leaves a copy of `text` in its place, or null for null. `text` may point into `owned`.
inline void ReplaceOwnedText(char16_t*& owned, const char16_t* text)
{
    char16_t* copy = nullptr;
    if (text) {
        const std::u16string_view view = text;
        copy = new char16_t[view.size() + 1];
        CopyText(view, copy);
    }
    delete[] owned;
    owned = copy;
}

} // namespace Tessaro
