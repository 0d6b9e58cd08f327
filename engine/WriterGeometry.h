// The frame size and pixel aspect ratio that a writer's own settings hold.
// A `groupIndex` that is not below the writer's group count selects the video stream's settings.
#pragma once

#include "tessaro/Writer.h"

#include <optional>

namespace Tessaro {

std::optional<FrameSize> ReadWriterSourceSize(IVWriter& writer, u32 groupIndex);

std::optional<Ratio> ComputeWriterPixelAspectRatio(IVWriter& writer, u32 groupIndex, FrameSize size);

/// Each format keeps its aspect ratio in a property, and a code, of its own.
std::optional<Ratio> PixelAspectRatioForFormat(IVPropertyVault* vault, FrameSize size, u32 fourCC);

} // namespace Tessaro
