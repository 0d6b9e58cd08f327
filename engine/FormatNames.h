// A preset names its format by a text; a writer knows its file types by FourCC and by names of its own.
#pragma once

#include "tessaro/Writer.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tessaro {

/// A name outside the table is read as a decimal FourCC. Null gives 0.
u32 GetFourCCFromFormatName(const char* utf8Name);

/// The name under which the engine saves a file type, where that is not left to the writer.
std::optional<std::u16string_view> StandardFormatName(u32 fourCC);

/// The same with the FLV family, for pipeline presets and for telling whether a preset suits a writer.
std::optional<std::u16string_view> ExtendedFormatName(u32 fourCC);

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
