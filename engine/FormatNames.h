// A preset names its format by a text; a writer knows its file types by FourCC and by names of its own.
#pragma once

#include "tessaro/Writer.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tessaro {

/// A name outside the table is read as a decimal FourCC. Null gives 0.
u32 GetFourCCFromFormatName(const char* utf8Name);

/// The name under which the engine saves one of the writer's file types: the table's, or else the writer's
/// own. Throws the writer's failure.
std::u16string StandardFormatNameOf(IVWriter& writer, u32 fileType);

/// The same for pipeline presets and for matching, which also have names for the FLV family and do without a
/// FourCC. Nothing when the name is the writer's to give and it fails to.
std::optional<std::u16string> ExtendedFormatNameOf(IVWriter& writer, u32 fileType);

/// The FourCC that `ExtendedFormatNameOf` gives `name` from its table, if any.
std::optional<u32> FourCCOfExtendedFormatName(std::u16string_view name);

/// The preset's format name. Old presets say just "MPEG" and keep the kind in their video codec's settings; an
/// unknown kind gives the empty name. Throws the preset's failure.
std::u16string GetPresetFormatName(IVPresetFileParser& preset);

/// The name by which push writers know a format that presets may still call by an earlier one.
std::u16string_view CurrentFormatName(std::u16string_view name);

// Media settings in a word, for diagnostics.
std::u16string_view FieldOrderToText(u32 fieldFlags);
std::u16string_view SampleSizeToText(u32 sampleSize);
std::u16string_view ChannelLayoutToText(u32 channelMask);

} // namespace Tessaro
