// A pipeline's whole configuration as a preset: its settings, filters, post-encode commands and writer.
// The caller holds the pipeline's lock. Nothing here throws.
#pragma once

#include "engine/PipelineConfiguration.h"
#include "tessaro/Engine.h"

namespace Tessaro::PipelinePresets {

/// Runs every step, and answers the first that `preset` refused, or else the failure of a writer that cannot
/// say which file type it writes. `header` may be null.
VRESULT Save(const PipelineConfiguration& configuration, IVPresetFileParser& preset, IVPresetStream& target,
             const _VHeaderAttributes* header);

/// Where a loaded preset's components come from.
struct ComponentSource {
    IVTranscoderEngine6& engine;
    IVServicesManager* services;
    bool pushWriter;
};

/// A stream that cannot be read or parsed leaves `configuration` as it was. A component that refuses its
/// settings is still added, but then the writer is not touched and no header is handed out. A format that no
/// file type stands for, by its name or else by its FourCC, answers `kErrWriterNotFound`, leaves no writer and
/// hands out no header.
VRESULT Load(PipelineConfiguration& configuration, IVPresetFileParser& preset, IVPresetStream& stream,
             _VHeaderAttributes** header, const ComponentSource& source);

} // namespace Tessaro::PipelinePresets
