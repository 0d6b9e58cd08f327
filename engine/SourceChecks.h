// A push transcode converts nothing, so its sources must be what the writer accepts.
//
// Each check describes the source in the pipeline's input properties as it goes, and throws the
// `kErrIncompatible…` code of the first thing that does not suit.
#pragma once

#include "tessaro/MediaSources.h"
#include "tessaro/Pipeline.h"

namespace Tessaro {

void ValidateAudioSource(const AudioInfo& audio, IVPipeline& pipeline, IVInputProperties& input);
/// A 'wmv ' writer gives its frame rates in ticks.
void ValidateVideoSource(const VideoInfo& video, u32 writerFourCC, IVPipeline& pipeline,
                         IVInputProperties& input);

/// Samples per pushed buffer: the writer's choice, else a video frame's worth, else a second's. `video` may be
/// null.
u32 ComputeAudioChunkSamples(const AudioInfo& audio, const VideoInfo* video, IVPipeline& pipeline);

} // namespace Tessaro
