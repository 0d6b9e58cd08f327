// A glance at a preset file's header, for listing many presets without parsing any of them.
#pragma once

#include "tessaro/Preset.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tessaro {

constexpr std::u16string_view kPresetHeaderTag = u"Header";
constexpr std::u16string_view kPresetNameAttribute = u"Name";
constexpr std::u16string_view kPresetFormatAttribute = u"WriterFormatName";

/// The first tag that contains "Header", from its "<" to its ">". It may span lines. Reads no further than
/// that.
std::optional<std::u16string> FindHeaderTag(IVPresetStream& stream);

/// The value of the attribute of exactly that name, with its escapes resolved. Empty when there is none, or its
/// closing quote is missing.
std::u16string AttributeValue(std::u16string_view tag, std::u16string_view name);

/// Whether the preset's header names exactly that format. A text that names none suits no writer.
VRESULT VIsPresetForThisWriter(const char16_t* presetText, u32 textUnits, const char16_t* formatName,
                               bool* result);

} // namespace Tessaro
