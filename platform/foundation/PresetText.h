// The text of a preset, as far as it can be understood without an XML parser: its header tag and the way that
// values are written.
#pragma once

#include "tessaro/Results.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tessaro {

constexpr std::u16string_view kPresetHeaderTag = u"Header";
constexpr std::u16string_view kPresetNameKey = u"Name";
constexpr std::u16string_view kPresetFormatNameKey = u"WriterFormatName";

/// The first tag, from "<" to ">", that contains "Header". When there is none, `text` is left holding only the
/// tag that is still open at its end, if any, so that a caller can append more and try again.
std::optional<std::u16string_view> FindPresetHeaderTag(std::u16string_view& text);

/// What stands between the first pair of quotes after the first `key` in `tag`, as it is written there; else
/// empty. A plain search: "Name" is also found inside "WriterFormatName".
std::u16string_view PresetTagValue(std::u16string_view tag, std::u16string_view key);

/// Any text, fit to stand between the quotes of an attribute. A unit that XML cannot hold becomes "_xHHHH_".
std::u16string EscapePresetValue(std::u16string_view text);
/// Brings those units back into a value whose references an XML parser has resolved.
std::u16string RestorePresetValue(std::u16string_view parsed);

/// Whether the preset's header names exactly that format. A text without a header suits no writer.
VRESULT VIsPresetForThisWriter(const char16_t* presetText, u32 textUnits, const char16_t* formatName,
                               bool* result);

} // namespace Tessaro
