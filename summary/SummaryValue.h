#pragma once

#include "tessaro/Writer.h"

#include <string>
#include <string_view>

namespace ZELWrapper {

/// The property's value in a few characters; empty for a type that has no such form, and for a property that
/// does not answer. `writer` is asked what its automatic settings come to. For `replacements`, see
/// `ApplyReplacements`.
std::u16string FormatSummaryValue(Tessaro::IVWriter& writer, Tessaro::IVProperty& property,
                                  std::u16string_view replacements = {});

} // namespace ZELWrapper
