#pragma once

#include "engine/PushedMedia.h"
#include "engine/StreamFormats.h"

#include <vector>

namespace Tessaro {

/// Puts 5.1 audio into the channel order that writers expect. Its buffers are reused from push to push.
class AudioReorderer {
public:
    /// What the writer is to be given for `audio`, valid until the next call. The array of planes is always a
    /// copy, the samples only for interleaved 5.1. Throws `kErrInvalidArgument` for 5.1 audio that does not
    /// have six planes or whole frames.
    PushedMedia ForWriter(const PushedMedia& audio, const AudioStreamFormat& format);

private:
    void ReorderPlanes();
    void ReorderSamples(u32 size, u32 bytesPerSample);

    std::vector<void*> mPlanes;
    std::vector<u8> mSamples;
};

} // namespace Tessaro
