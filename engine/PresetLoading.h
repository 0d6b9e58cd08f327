// The steps that loading a preset takes, for the engine and for a pipeline alike.
#pragma once

#include "tessaro/Engine.h"
#include "tessaro/Writer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tessaro {

/// The next `bytes` of the stream, as UTF-16. Throws the stream's failure.
std::u16string ReadPresetText(IVPresetStream& stream, u32 bytes);

/// Reads those bytes into `preset`. Throws the failure of either.
void ParsePreset(IVPresetFileParser& preset, IVPresetStream& stream, u32 bytes);

/// What a header read from a preset holds for a text that the preset leaves empty, or cannot give.
enum class EmptyHeaderTexts {
    kLeftOut, ///< No text, as in the engine's own presets.
    /// An empty FourCC and version, as in a pipeline's, so that a reader of either gets a length of 0. The name
    /// and the comments are left out.
    kKeepCodeAndVersion,
};

std::unique_ptr<_VHeaderAttributes> ReadPresetHeader(IVPresetFileParser& preset, EmptyHeaderTexts empty);

/// The index of the first file type of exactly that name.
std::optional<u32> FindFileType(IVTranscoderEngine& engine, std::u16string_view name);

/// The file types that a pipeline preset's format name stands for: those of that very name or, when no file
/// type has it, those with the FourCC under which a pipeline saves that name.
class FileTypeMatch {
public:
    FileTypeMatch(IVTranscoderEngine& engine, std::u16string_view format);

    /// Whether the writer's selected file type is one of them.
    bool Includes(IVWriter& writer) const;
    /// The index of the first of them.
    std::optional<u32> First() const { return mFirst; }

private:
    std::u16string mFormat;
    /// Only when no file type has the name.
    std::optional<u32> mFourCC;
    std::optional<u32> mFirst;
};

} // namespace Tessaro
