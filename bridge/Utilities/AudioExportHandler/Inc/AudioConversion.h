// The conversion of the host's float samples into a writer's sample type. It depends on nothing else of the
// library, so that a program that measures an export can convert its audio with the very same routine.
#pragma once

#include "tessaro/Types.h"

#include <span>

namespace ZELWrapper {

/// 0 for a host sample type that cannot be converted to.
u32 AudioSampleTypeToBytes(u32 sampleType);

/// Interleaves `frames` samples of each channel, in `channelOrder`, into `out`: output position c of a frame
/// holds `channelBuffers[channelOrder[c]]`. The integer types truncate toward zero, take 1 and above for their
/// maximum and below -1 for their minimum, and take NaN for silence; the float types copy the sample's bits.
/// A type without a size writes nothing. `out` holds `frames × channelOrder.size()` samples and overlaps no
/// channel buffer.
void ConvertAudioSamples(u32 frames, u32 sampleType, std::span<const u32> channelOrder,
                         const f32* const* channelBuffers, u8* out);

} // namespace ZELWrapper
