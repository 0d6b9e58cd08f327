#pragma once

#include "engine/Pipeline.h"
#include "engine/StreamFormats.h"

#include <optional>

namespace Tessaro {

/// Chooses the video format of a job from the source's and from what its plug-ins accept, then tells each
/// filter and the writer what it will receive. Afterwards the core's input properties describe what the
/// filters put out. Only media for which a push writer has a stream are negotiated. Answers what the writer's
/// audio stream was told, if it was told anything. Throws on failure.
std::optional<AudioStreamFormat> NegotiateFormats(CVPipeline& core, const PassComponents& components,
                                                  u32 flags);

} // namespace Tessaro
