// The steps that loading a preset takes, for the engine and for a pipeline alike.
#pragma once

#include "tessaro/Engine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tessaro {

/// The next `bytes` of the stream, as UTF-16. Throws the stream's failure.
std::u16string ReadPresetText(IVPresetStream& stream, u32 bytes);

/// Reads those bytes into `preset`. Throws the failure of either.
void ParsePreset(IVPresetFileParser& preset, IVPresetStream& stream, u32 bytes);

/// A text that is empty or cannot be read is left out.
std::unique_ptr<_VHeaderAttributes> ReadPresetHeader(IVPresetFileParser& preset);

/// The index of the first file type of exactly that name.
std::optional<u32> FindFileType(IVTranscoderEngine& engine, std::u16string_view name);

} // namespace Tessaro
