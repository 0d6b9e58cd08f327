// What the caller of `PushTranscode` implements. All of it is called on that caller's thread.
#pragma once

#include "tessaro/MediaFormats.h"
#include "tessaro/TimeCode.h"
#include "tessaro/Unknown.h"

namespace Tessaro {

struct VideoInfo {
    u32 reserved[2] = {};
    Ratio pixelAspect;
    Ratio frameRate;
    FrameSize frameSize;
    u32 frameCount = 0;
    f64 length = 0;
    i32 stride = 0; ///< Negative when the rows are stored bottom-up.
    u32 pixelFormat = 0;
    u8 variableSize = 0; ///< Non-zero: the source is asked for each frame's size.
};
static_assert(sizeof(VideoInfo) == 64 && offsetof(VideoInfo, frameCount) == 32 &&
              offsetof(VideoInfo, stride) == 48);

struct AudioInfo {
    u32 reserved[3] = {};
    u32 channelMask = 0;
    u32 interleave = 0;
    enumVAudioSampleSize sampleSize = kSampleUnknown;
    u32 sampleRate = 0;
    TessTimeCode duration;
    u8 variableSize = 0; ///< Non-zero: the source is asked for each chunk's size.
};
static_assert(sizeof(AudioInfo) == 64 && offsetof(AudioInfo, duration) == 32);

/// A read with a null buffer asks for the size; `kWarnEndOfStream` ends the medium for the pass.
struct IVVideoSource : IVUnknown {
    virtual VRESULT GetVideoInfo(VideoInfo* info) = 0;
    virtual VRESULT Seek(const TessTimeCode* time) = 0;
    virtual VRESULT ReadFrame(u32* frameCount, void* buffer, u32* size, void* reserved1, void* reserved2) = 0;
};

struct IVAudioSource : IVUnknown {
    virtual VRESULT GetAudioInfo(AudioInfo* info) = 0;
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Seek(i64 sample) = 0;
    /// May lower `*sampleCount` to what it delivered. Planar channels lie one after another, each as long as
    /// the samples delivered.
    virtual VRESULT ReadAudio(u32* sampleCount, void* buffer, u32* size, void* reserved) = 0;
};

/// Not counted.
struct IVTranscodeProgress {
    /// The answer is not used: a transcode cannot be cancelled.
    virtual bool OnProgress(f64 percent) = 0;

protected:
    ~IVTranscodeProgress() = default;
};

} // namespace Tessaro
