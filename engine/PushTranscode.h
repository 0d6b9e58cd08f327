// A whole transcode in one call: from the caller's sources to a file, as a preset says.
#pragma once

#include "tessaro/Engine.h"

#include <string_view>

namespace Tessaro {

/// The arguments of `IVTranscoderEngine3::PushTranscode`, in its order.
struct TranscodeRequest {
    IVVideoSource* video = nullptr;
    const TessTimeCode* videoStart = nullptr;
    const TessTimeCode* videoEnd = nullptr;
    IVAudioSource* audio = nullptr;
    const TessTimeCode* audioStart = nullptr;
    const TessTimeCode* audioEnd = nullptr;
    IVPresetStream* presetStream = nullptr;
    const char16_t* outputPath = nullptr;
    const u8* blob = nullptr;
    u32 blobSize = 0;
    IVTranscodeProgress* progress = nullptr;
};

/// Checks the request and runs it on the caller's thread, keeping nothing. Does not throw.
VRESULT RunPushTranscode(IVTranscoderEngine2& engine, const TranscodeRequest& request,
                         std::u16string_view sideFileText);

} // namespace Tessaro
