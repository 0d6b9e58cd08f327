#pragma once

#include "platform/host/Sequence.h"

namespace Host {

/// A position in a sequence's audio, which moves on with every block that is fetched.
struct AudioRenderer {
    Sequence& sequence;
    u32 channelCount;
    f64 sampleRate;
    i64 nextSample;
};

} // namespace Host
