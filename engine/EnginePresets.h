// The engine's preset operations: a writer's settings to a preset and back.
//
// The caller holds the engine's lock. Nothing here throws. Saving and creating answer `kErrUnknown` without the
// preset reader.
#pragma once

#include "tessaro/Engine.h"

namespace Tessaro::EnginePresets {

/// Stops at the first step that fails, so that `target` receives a whole preset or nothing.
VRESULT SavePreset(IVTranscoderEngine6& engine, IVPresetStream* target, IVUnknown* writer,
                   const _VHeaderAttributes* header);

/// `*header` is handed out as soon as the preset has been parsed, and `*writer` as soon as it is made; both are
/// the caller's even when a later step fails.
VRESULT CreatePushWriterFromPreset(IVTranscoderEngine6& engine, IVPresetStream* stream, IVUnknown** writer,
                                   IVServicesManager* services, _VHeaderAttributes** header);

/// The same, but reads from where the stream stands and does not know the earlier names of formats.
VRESULT CreatePullWriterFromPreset(IVTranscoderEngine6& engine, IVPresetStream* stream, IVUnknown** writer,
                                   _VHeaderAttributes** header);

/// Whether the preset is of the writer's selected file type. A null argument answers `kErrInvalidArgument`.
VRESULT IsPresetForWriter(IVPresetStream* stream, IVUnknown* writer, bool* result);

} // namespace Tessaro::EnginePresets
