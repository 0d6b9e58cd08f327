#pragma once

#include "tessaro/Writer.h"

namespace Tessaro {

/// One video frame or audio buffer on its way to the writer; see `IVPushPipeline::PushData`. It owns nothing.
struct PushedMedia {
    void** buffers;
    u32* size;
    i32* rowBytes;
    TessTimeCode time;
    u32 flags;

    VRESULT PushTo(IVPushWriter& writer, u32 streamKind, u32 streamIndex) const
    {
        return writer.PushData(streamKind, streamIndex, buffers, size, rowBytes, &time, flags);
    }
};

} // namespace Tessaro
