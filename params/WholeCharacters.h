// Texts that must fit a field of the host's, cut where a character ends.
#pragma once

#include <string_view>

namespace ZELWrapper {

/// At most the first `units` units of `text`, one fewer where the last would be the first half of a character
/// of two units.
std::u16string_view CutWithoutSplitting(std::u16string_view text, size_t units);

} // namespace ZELWrapper
