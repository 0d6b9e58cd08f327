// The two halves of an input-properties object, as values.
#pragma once

#include "tessaro/InputProperties.h"

namespace Tessaro {

/// An end of a writer's `kInfoFrameRates` answer: frames per second, or host ticks per frame.
inline f32 FramesPerSecond(f32 rate)
{
    return rate;
}
f32 FramesPerSecond(i64 ticksPerFrame);

/// The defaults stand for what an object does not answer.
struct VideoStreamFormat {
    FrameSize size{720, 480};
    Ratio pixelAspect;
    f32 frameRate = 29.97f;
    u32 pixelFormat = kPixelRGB32;
    TessTimeCode duration;
    u32 value = 0;
    u8 flag = 0;

    static VideoStreamFormat Of(IVInputProperties& properties);
    void WriteTo(IVInputProperties& properties) const;
};

/// The defaults stand for what an object does not answer.
struct AudioStreamFormat {
    /// What audio that is pushed is taken to be, where the pipeline's input properties do not say.
    static AudioStreamFormat PushedDefaults() { return {.channelCount = 1, .interleave = kInterleaved}; }
    /// What a writer's audio stream is told where they do not say.
    static AudioStreamFormat WriterDefaults() { return {.sampleRate = 0, .bitsPerSample = 0, .interleave = 0}; }

    u32 channelMask = kChannelsStereo;
    u32 channelCount = 2;
    u32 sampleRate = 48000;
    u32 bitsPerSample = 16;
    enumVAudioSampleSize sampleSize = kSampleInt16;
    u32 interleave = 0;
    u32 feature = 0;
    u32 chunkSize = 0;
    TessTimeCode duration;

    /// What a filter's output properties do not answer takes these defaults; the other readers give their own.
    static AudioStreamFormat Of(IVInputProperties& properties) { return Of(properties, {}); }
    static AudioStreamFormat Of(IVInputProperties& properties, const AudioStreamFormat& defaults);
    void WriteTo(IVInputProperties& properties) const;
};

} // namespace Tessaro
