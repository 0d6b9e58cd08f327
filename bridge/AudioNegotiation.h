// Agreeing on an audio format with the writer. Each takes the value so far, and keeps it unless the writer's
// answer calls for another.
#pragma once

#include "tessaro/Writer.h"

#include <optional>

namespace ZELWrapper {

u32 NegotiateAudioSampleType(Tessaro::IVWriter& writer, u32 sampleType);
u32 NegotiateAudioSampleRate(Tessaro::IVWriter& writer, u32 sampleRate);

/// Channels are added only when the writer names that layout as the one it prefers. Answers the failure of the
/// query, or `kErrIncompatibleAudioChannels`, and then leaves `channelType` alone.
Tessaro::VRESULT NegotiateAudioChannelType(Tessaro::IVWriter& writer, u32& channelType);

/// The samples per chunk that the writer insists on, if it does.
std::optional<u32> QueryAudioChunkSize(Tessaro::IVWriter& writer);
/// The same for an export with video, where it is otherwise one frame's worth. Never 0.
u32 QueryAudioChunkSize(Tessaro::IVWriter& writer, f64 framesPerSecond, u32 sampleRate);

/// False when the writer takes planar audio only.
bool QueryAudioInterleave(Tessaro::IVWriter& writer);

} // namespace ZELWrapper
