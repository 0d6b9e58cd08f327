// A preset's texts may hold any UTF-16 unit, but XML cannot: such a unit is written as "_xHHHH_".
#pragma once

#include <string>
#include <string_view>

namespace Tessaro {

/// Any text, fit to stand between the double quotes of an attribute.
std::u16string EscapePresetValue(std::u16string_view text);

/// Brings those units back into a value whose XML references have been resolved.
std::u16string RestorePresetValue(std::u16string_view parsed);

} // namespace Tessaro
