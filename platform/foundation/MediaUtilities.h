// Arithmetic on times and audio formats.
#pragma once

#include "tessaro/MediaSources.h"

namespace Tessaro {

/// A count or a length is taken as it stands; a time is rounded to the nearest frame or sample.
/// The other kinds of time code give 0.
i64 TessTimeCodeToNumFrames(const VideoInfo& info, TessTimeCode time);
i64 TessTimeCodeToNumSamples(const AudioInfo& info, TessTimeCode time);

/// 32 bits give the integer size. Sizes that do not exist give `kSampleUnknown` and 0.
enumVAudioSampleSize BitsPerSampleToZELAudioSampleSize(u32 bits);
u32 ZELAudioSampleSizeToBitsPerSample(enumVAudioSampleSize size);

u32 ZELAudioModeToNumberOfChannels(u32 channelMask);

} // namespace Tessaro
