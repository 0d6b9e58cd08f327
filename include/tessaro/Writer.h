// The writer plug-in: a ".vwr" library that offers one or more file types.
#pragma once

#include "tessaro/InputProperties.h"
#include "tessaro/Preset.h"
#include "tessaro/PropertyChanges.h"
#include "tessaro/ServicesManager.h"
#include "tessaro/Timeline.h"
#include "tessaro/WriterParameters.h"

namespace Tessaro {

/// The type of a writer library's two entry points. Discovery also accepts `kWarnWriterPartlyAvailable`.
using VCreateWriterProc = VRESULT (*)(IVUnknown** writer, IVServicesManager* services);

/// A writer runs from the host's writer folder, `bin/writers` of a prefix too, with no run path of its own for
/// the libraries of this package that it links: the host has loaded them already, with `libtessaro.so`. One
/// that wants a run path all the same, or links libraries of its own beside the package's, takes the sample
/// writer's: `set_target_properties(my-writer PROPERTIES INSTALL_RPATH "$ORIGIN/../../lib")`.
constexpr char kCreatePushWriterEntry[] = "VCreatePushWriter";
constexpr char kCreatePullWriterEntry[] = "VCreatePullWriter";

struct IVExtraSettings;
struct IVNativeProfileConverter;

/// Offered by every writer object. One thread calls it at a time.
struct IVWriter : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("6DCDD2CA-746C-4AF7-B8B7-F38F230EBD95");

    virtual VRESULT GetFileTypeCount(u32* count) = 0;
    virtual VRESULT GetFileTypeName(u32 index, char16_t* buffer, u32* length) = 0;
    virtual VRESULT GetFourCC(u32 index, u32* fourCC) = 0;
    /// Without the dot.
    virtual VRESULT GetDefaultExtension(u32 index, char16_t* buffer, u32* length) = 0;
    /// The operations below act on the selected type.
    virtual VRESULT SelectFileType(u32 index) = 0;
    virtual VRESULT GetSelectedFileType(u32* index) = 0;
    /// A null callback ends the notifications.
    virtual VRESULT SetPropertyChangeCallback(VPropertyChangeCallback callback, void* context) = 0;
    virtual VRESULT Reserved10() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved11() { return kWarnFunctionNotImplemented; }
    /// A new stream, which takes part once it is given to `IVWriterParameters::AddStream`.
    virtual VRESULT CreateStream(u32 streamKind, IVWriterStream** out) = 0;
    virtual VRESULT GetExtraSettings(IVExtraSettings** out) = 0;
    virtual VRESULT GetParameters(IVWriterParameters** out) = 0;
    virtual VRESULT Reserved15() { return kWarnFunctionNotImplemented; }
    /// `path` may be null. Creates no file: the host also calls this just to list the output files.
    virtual VRESULT SetOutputPath(const char16_t* path) = 0;
    virtual VRESULT GetNativeProfileConverter(IVNativeProfileConverter** out) = 0;
    /// The writer's own list, which receives the markers before the first pass.
    virtual VRESULT GetTimeline(IVTimeline** out) = 0;
    /// Asked before a job that takes its geometry from the writer's settings; the object is released at once.
    virtual VRESULT GetPreviewObject(IVUnknown** out) = 0;
    /// Takes the writer's settings from `preset`, which is valid during the call only.
    virtual VRESULT ApplyPreset(IVPresetFileParser* preset) = 0;
    virtual VRESULT GetPassCount(u32 streamKind, u32* passes) = 0;
    /// See InfoIds.h.
    virtual VRESULT GetInfo(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                            u32* preferredSize) = 0;
    virtual VRESULT GetWriterProperties(IVPropertyVault** out) = 0;
};

/// A writer that is handed its media. Passes count from 1.
///
/// An export runs from the host's start time to its end time, each rounded to the nearest frame (a half rounds
/// up); the frames are their difference. With video, the audio is those frames' duration in samples, rounded
/// to the nearest: 3 s at 30000/1001 frames a second are 90 frames and, at 48 kHz, 144144 samples. Without
/// video it is the range's length in whole samples, the rest dropped.
struct IVPushWriter : IVWriter {
    using Extends = IVWriter;
    static constexpr _VGUID kIID = ParseGUID("2119EE57-0EEA-470F-AE16-BF0590B403E2");

    /// Check the settings here: the library does not call `IVWriterValidation` before an export. A pass whose
    /// begin fails is never ended, neither by `EndPass` nor as aborted, so a writer that fails here first
    /// lets go of what it made for the pass.
    virtual VRESULT BeginPass(u32 pass) = 0;
    /// The arguments are those of `IVPushPipeline::PushData`, which says what a video frame and an audio chunk
    /// look like; the buffers are valid during the call only. InfoIds.h says how much audio comes with a frame.
    virtual VRESULT PushData(u32 streamKind, u32 streamIndex, void** buffers, u32* size, i32* rowBytes,
                             const TessTimeCode* time, u32 flags) = 0;
    /// Not called when the writer offers `IVWriterEndPass`.
    virtual VRESULT EndPass(u32 pass) = 0;
    /// How the writer learns the format that was agreed for the export: the writer's own object, handed out
    /// with a reference, into which the pipeline writes the stream's description and which it then releases.
    /// Asked while the first pass begins, just before `BeginPass(1)`, with `streamIndex` 0: for video in every
    /// job (frame size, pixel format, `f32` frame rate, pixel aspect through `IVInputProperties2`, and the
    /// video duration, a `kCount` of the export's frames), and for audio in a writing pass (sample rate,
    /// channel count and mask, bits per sample and then the sample size, interleave, chunk size, and the audio
    /// duration: a `kCount` of the export's frames when it has video, of its samples when it has not). Only the
    /// streams that the writer's parameters hold are asked for. A writer that answers null is told nothing and
    /// learns the format only from the media that it is pushed. The object is the writer's; the library keeps
    /// no reference beyond the call in which it writes into it.
    virtual VRESULT GetStreamInputProperties(u32 streamKind, u32 streamIndex, IVInputProperties** out) = 0;
};

/// A writer that reads its sources itself. The lettered operations mean what the writer says they do: the pull
/// pipeline only forwards them.
struct IVPullWriter : IVWriter {
    using Extends = IVWriter;
    static constexpr _VGUID kIID = ParseGUID("C861AFCC-F07C-4366-9B66-BA0399FF783A");

    virtual VRESULT PullOperationC(u32 first, void* second) = 0;
    virtual VRESULT PullOperationD(void* first, void* second, void* third) = 0;
    virtual VRESULT PullOperationB(u32 first, void* second, void* third) = 0;
    virtual VRESULT PullOperationA(u32* first, void* second, void* third) = 0;
    virtual VRESULT Encode() = 0;
    virtual VRESULT PullOperationE(u8 value) = 0;
    virtual VRESULT PullOperationF() = 0;
    virtual VRESULT PullOperationG() = 0;
};

} // namespace Tessaro
