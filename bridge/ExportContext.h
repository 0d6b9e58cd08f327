#pragma once

#include "bridge/ErrorReporter.h"
#include "tessaro/Engine.h"
#include "tessaro/Writer.h"

namespace ZELWrapper {

/// What an exporter instance lends to one export or one query.
struct ExportContext {
    const HostConnection& host;
    Tessaro::IVTranscoderEngine2& engine;
    const ErrorReporter& errors;
    Tessaro::IVWriter& writer;
    u32 writerFileTypeIndex;
    bool renderDeepColor;
};

/// What the host asks to be exported.
struct ExportRequest {
    bool video;
    bool audio;
    HostTicks start;
    HostTicks end;
    u32 fileObject;
    i32 markersID;
    u32 exportOption;
    bool renderLevelFlag; ///< Render at the maximum quality.
};

} // namespace ZELWrapper
