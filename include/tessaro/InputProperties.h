#pragma once

#include "tessaro/MediaFormats.h"
#include "tessaro/TimeCode.h"
#include "tessaro/Unknown.h"

namespace Tessaro {

/// The description of the media that a pipeline, a filter or a writer's stream is fed. It validates nothing.
/// The "value", "flag" and "extra" entries are only carried along; their meaning is the writer's.
struct IVInputProperties : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("5981E09E-0B23-40FD-B757-F192BBC93195");

    virtual VRESULT GetExtraValue1(u32* value) = 0;
    virtual VRESULT SetFrameSize(u32 width, u32 height) = 0;
    virtual VRESULT GetFrameSize(u32* width, u32* height) = 0;
    virtual VRESULT SetPixelFormat(u32 format) = 0;
    virtual VRESULT GetPixelFormat(u32* format) = 0;
    virtual VRESULT SetFrameRate(f32 framesPerSecond) = 0;
    virtual VRESULT GetFrameRate(f32* framesPerSecond) = 0;
    virtual VRESULT SetVideoValue(u32 value) = 0;
    virtual VRESULT GetVideoValue(u32* value) = 0;
    virtual VRESULT SetVideoDuration(const TessTimeCode* duration) = 0;
    virtual VRESULT GetVideoDuration(TessTimeCode* duration) = 0;
    virtual VRESULT SetVideoFlag(u8 flag) = 0;
    virtual VRESULT GetVideoFlag(u8* flag) = 0;
    virtual VRESULT SetAudioChannelMask(u32 mask) = 0;
    virtual VRESULT GetAudioChannelMask(u32* mask) = 0;
    virtual VRESULT SetAudioChannelCount(u32 count) = 0;
    virtual VRESULT GetAudioChannelCount(u32* count) = 0;
    /// Also sets the sample size, to the integer one of that many bits. The two setters are two names for one
    /// value, so the later call wins: the library calls this first and then, on an `IVInputProperties2` and
    /// when it knows the type, `SetAudioSampleSize`, which alone tells 32-bit float from 32-bit integer.
    virtual VRESULT SetBitsPerSample(u32 bits) = 0;
    virtual VRESULT GetBitsPerSample(u32* bits) = 0;
    virtual VRESULT SetSampleRate(u32 samplesPerSecond) = 0;
    virtual VRESULT GetSampleRate(u32* samplesPerSecond) = 0;
    virtual VRESULT SetAudioFeature(u32 feature) = 0;
    virtual VRESULT GetAudioFeature(u32* feature) = 0;
    /// `kInterleaved` or `kPlanar`.
    virtual VRESULT SetInterleave(u32 interleave) = 0;
    virtual VRESULT GetInterleave(u32* interleave) = 0;
    virtual VRESULT SetAudioDuration(const TessTimeCode* duration) = 0;
    virtual VRESULT GetAudioDuration(TessTimeCode* duration) = 0;
    /// The samples of one chunk, as the export run pushes them: each frame carries one chunk of this size, and
    /// the last frame all that is left, in chunks of at most this size. The export sets it to the writer's
    /// answer to `kInfoAudioChunkSize`, else to one frame's worth, or to 1024 without video (see InfoIds.h).
    virtual VRESULT SetAudioChunkSize(u32 samples) = 0;
    virtual VRESULT GetAudioChunkSize(u32* samples) = 0;
    virtual VRESULT GetExtraValue2(u32* value) = 0;
};

struct IVInputProperties2 : IVInputProperties {
    using Extends = IVInputProperties;
    static constexpr _VGUID kIID = ParseGUID("ECFEEFB0-D473-47C2-8E90-D92D5E571B65");

    virtual VRESULT SetPixelAspectRatio(u32 numerator, u32 denominator) = 0;
    virtual VRESULT GetPixelAspectRatio(u32* numerator, u32* denominator) = 0;
    /// Also sets the bits per sample. Called after `SetBitsPerSample`, so that its type is the one that stands.
    virtual VRESULT SetAudioSampleSize(enumVAudioSampleSize size) = 0;
    virtual VRESULT GetAudioSampleSize(enumVAudioSampleSize* size) = 0;
};

} // namespace Tessaro
