// The audio format of an export, in the host's terms, and how those map to the engine's.
#pragma once

#include "tessaro/InputProperties.h"
#include "tessaro/host/HostTypes.h"

#include <utility>

namespace ZELWrapper {

/// The defaults are what negotiation starts from.
struct AudioFormat {
    u32 sampleType = kHostSampleInt16;
    u32 channelType = kHostStereo;
    u32 sampleRate = 44100;
    u32 samplesPerChunk = 1024;
    bool interleaved = true;
};

constexpr std::pair<u32, Tessaro::enumVAudioSampleSize> kSampleSizes[] = {
    {kHostSampleUInt8, Tessaro::kSampleInt8},      {kHostSampleInt16, Tessaro::kSampleInt16},
    {kHostSampleInt24, Tessaro::kSampleInt24},     {kHostSampleInt32, Tessaro::kSampleInt32},
    {kHostSampleFloat32, Tessaro::kSampleFloat32},
};

constexpr std::pair<u32, u32> kChannelMasks[] = {
    {kHostMono, Tessaro::kChannelsMono},
    {kHostStereo, Tessaro::kChannelsStereo},
    {kHost51, Tessaro::kChannels51},
};

constexpr u32 kMostChannels = 16;

/// Both trace a type that they do not know, and give 0.
u32 SampleTypeToBits(u32 sampleType);
u32 ChannelTypeToCount(u32 channelType);

/// Describes the audio to a pipeline. Its duration is `totalSamples` as a time or, when that is 0, `count`.
Tessaro::VRESULT ConfigureAudioInput(const AudioFormat& format, i64 count, i64 totalSamples,
                                     Tessaro::IVInputProperties& input);

} // namespace ZELWrapper
