// The host's suites that supply the media of a sequence.
#pragma once

#include "tessaro/host/HostTypes.h"

/// The host's handle of a block of pixels.
using PixelBufferHandle = struct HostPixelBuffer*;

/// May be called from any thread.
struct TilebufSuite {
    static constexpr const char* kName = "Stagehand Tilebuf Suite";
    static constexpr i32 kVersion = 1;

    static constexpr u32 kDefaultAccess = 0;

    HostResult (*DisposePixelBuffer)(PixelBufferHandle buffer);
    HostResult (*GetPixels)(PixelBufferHandle buffer, u32 access, void** pixels);
    void (*Reserved2)();
    HostResult (*GetRowBytes)(PixelBufferHandle buffer, i32* rowBytes);
    void (*Reserved4)();
    HostResult (*GetPixelFormat)(PixelBufferHandle buffer, u32* hostPixelFormat);
};

struct TilebufCreatorSuite {
    static constexpr const char* kName = "Stagehand Tilebuf Creator 2 Suite";
    static constexpr i32 kVersion = 3;

    static constexpr u32 kReadWrite = 2;

    void (*Reserved0)();
    /// Fails with a negative answer.
    HostResult (*CreatePixelBuffer)(PixelBufferHandle* buffer, u32 access, u32 byteSize, u32 alignment);
};

struct RenderRequest {
    static constexpr u32 kHighQuality = 3;
    static constexpr u32 kMaximumQuality = 4;

    const u32* pixelFormats; ///< In order of preference; the last is 0, which stands for any.
    u32 pixelFormatCount;
    u32 width;
    u32 height;
    u32 pixelAspectNumerator;
    u32 pixelAspectDenominator;
    u32 quality;
    u32 fieldType;
    u32 deinterlace;
    u32 deinterlaceQuality;
    u32 lowBitDepth; ///< 1 unless the writer accepts more than 8 bits a channel.
};
static_assert(sizeof(RenderRequest) == 48 && offsetof(RenderRequest, quality) == 28);

struct RenderCompletion {
    u32 reserved[2];
    u32 status;      ///< 0 when the frame was rendered.
    u32 repeatCount; ///< How many consecutive frames show this picture.
};
static_assert(offsetof(RenderCompletion, status) == 8 && offsetof(RenderCompletion, repeatCount) == 12);

/// Called exactly once for each accepted request, on any thread and in any order, perhaps before the request
/// returns. The callee disposes of `frame`, which may be null when the render failed.
///
/// A completion names no request: the library takes it for the outstanding request of the same renderer and
/// time, if there is one, so that the late render of a refused request serves the request made again, whose own
/// completion then finds none. A completion that no request awaits, be it late, repeated or of an export that
/// has returned, is disposed of and changes nothing of any export. Completions may come until the exporter is
/// released with `ReleaseInstance`, and must not come after.
using RenderCompletionProc = void (*)(u32 rendererID, void* context, HostTicks time, PixelBufferHandle frame,
                                      const RenderCompletion* completion);

struct SequenceRenderSuite {
    static constexpr const char* kName = "Kinetra Sequence Render Suite";
    static constexpr i32 kVersion = 4;

    static constexpr u32 kExportCaching = 6;

    HostResult (*MakeVideoRenderer)(u32 exporterID, u32* rendererID, HostTicks ticksPerFrame);
    void (*Reserved1)();
    void (*Reserved2)();
    /// `request` is valid during the call only.
    HostResult (*QueueAsyncVideoFrameRender)(u32 rendererID, HostTicks time, u32* requestID,
                                             const RenderRequest* request, u32 caching, void* reserved);
    /// `context` is the library's, and stays valid until the exporter is released.
    HostResult (*SetAsyncRenderCompletionProc)(u32 rendererID, RenderCompletionProc proc, void* context);
    /// The count that the frame's completion will carry. `kHostCancelled` refuses further frames.
    HostResult (*GetFrameRepeatCount)(u32 rendererID, HostTicks time, u32* count);
};

struct SequenceAudioSuite {
    static constexpr const char* kName = "Kinetra Sequence Audio Suite";
    static constexpr i32 kVersion = 1;

    static constexpr HostResult kNoMoreAudio = 1;

    HostResult (*MakeAudioRenderer)(u32 exporterID, HostTicks startTime, u32 channelType, u32 sampleType,
                                    f32 sampleRate, u32* rendererID);
    HostResult (*ReleaseAudioRenderer)(u32 exporterID, u32 rendererID);
    /// Fills one buffer per channel with the next `count` samples.
    HostResult (*GetAudio)(u32 rendererID, u32 count, f32** channelBuffers, bool clip);
};
