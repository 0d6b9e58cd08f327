// The questions about a writer that every layer asks. A missing link gives an empty answer.
#pragma once

#include "tessaro/Writer.h"
#include "tessaro/support/InterfacePtr.h"

#include <optional>
#include <string>
#include <vector>

namespace Tessaro {

/// 0 when the writer does not say.
u32 SelectedFourCC(IVWriter& writer);
std::u16string SelectedFileTypeName(IVWriter& writer);

VInterfacePtr<IVWriterParameters> ParametersOf(IVWriter& writer);
VInterfacePtr<IVWriterStream> StreamOf(IVWriter& writer, u32 streamKind);
VInterfacePtr<IVWriterCodec> CurrentCodecOf(IVWriter& writer, u32 streamKind);
VInterfacePtr<IVPropertyVault> MediaVaultOf(IVWriter& writer, u32 streamKind);
VInterfacePtr<IVPropertyVault> CodecVaultOf(IVWriter& writer, u32 streamKind);

/// The writer's own name for its multiplexer settings, empty when it has none; nothing when `parameters` is
/// null or the writer cannot say.
std::optional<std::u16string> MuxerTitleOf(IVWriterParameters* parameters);

/// The files that the writer names for its current output path, less those whose name cannot be had.
std::vector<std::u16string> OutputFileNames(IVUnknown& writer);

/// Whether the selected file type can hold a stream of that kind. Throws the writer's failure; after a warning
/// its answer still decides.
bool CanExport(IVWriter& writer, u32 streamKind);

/// Whether the selected file type asks to be left out of lists. No, unless the writer can give an answer; after
/// a warning, that answer decides.
bool IsHiddenInUI(IVWriter& writer);

/// Whether the writer wants media of that kind in `pass`. `result`, if given, receives that of the question.
bool IsStreamInPass(IVWriter& writer, u32 streamKind, u32 pass, VRESULT* result = nullptr);

} // namespace Tessaro
