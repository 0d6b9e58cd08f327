// A pipeline is one transcode job: a writer, its filters and post-encode commands, and the source's format.
#pragma once

#include "tessaro/InputProperties.h"
#include "tessaro/Preset.h"
#include "tessaro/Timeline.h"

namespace Tessaro {

// Component kinds
constexpr u32 kFilterComponent = 1;
constexpr u32 kWriterComponent = 3; ///< Only the first writer is used.
constexpr u32 kPostEncodeComponent = 4;

// Pass flags
constexpr u32 kPassPreview = 1; ///< Frame size and pixel aspect come from the writer's own settings.
/// A writing pass: the writer is given the output path, its pass count applies, and a frame that no video
/// filter takes goes straight to it. Only when this is the only flag do audio and the filters' output reach the
/// writer, is the free space of the output drive checked, and do the post-encode commands run.
constexpr u32 kPassWriting = 2;

/// The group index that selects the video stream's settings instead of a group's.
constexpr u32 kNoGroup = 0xFFFFFFFF;

/// The configuration of a job. The reads take no lock: `IsComponentKindEnabled`, `IsComponentEnabled`,
/// `GetComponentCount`, `GetComponent`, `GetOutputPath`, `GetInputProperties`, `GetPassCount` and `GetHint`.
/// Keeping them away from changes that another thread makes meanwhile is the caller's duty. The changes, and a
/// push pipeline's passes and pushes, exclude one another.
struct IVPipeline : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("77B44274-DA19-496F-A226-4FB70016F8F2");

    /// A component takes part when both its own `enabled` and its kind's are 1. Only writers start switched on.
    virtual VRESULT AddComponent(u32 kind, IVUnknown* component, u32 enabled) = 0;
    virtual VRESULT EnableComponentKind(u32 kind, u32 enabled) = 0;
    virtual VRESULT IsComponentKindEnabled(u32 kind, u32* enabled) = 0;
    virtual VRESULT EnableComponent(u32 kind, u32 index, u32 enabled) = 0;
    virtual VRESULT IsComponentEnabled(u32 kind, u32 index, u32* enabled) = 0;
    virtual VRESULT GetComponentCount(u32 kind, u32* count) = 0;
    virtual VRESULT GetComponent(u32 kind, u32 index, IVUnknown** out) = 0;
    virtual VRESULT RemoveComponent(u32 kind, u32 index) = 0;
    /// Removes every entry that holds this very pointer.
    virtual VRESULT RemoveComponentObject(IVUnknown* component) = 0;
    virtual VRESULT SetOutputPath(const char16_t* path) = 0;
    virtual VRESULT GetOutputPath(char16_t* buffer, u32* length) = 0;
    /// A preset that cannot be read or parsed changes nothing. Its format is that of a file type of the same
    /// name or, when none has it, of one with the FourCC that `SavePreset` writes under that name. A format
    /// that no file type offers answers `kErrWriterNotFound`, leaves the pipeline without a writer and hands
    /// out no header. `header` may be null; else the caller deletes what it receives. A header's FourCC and
    /// version are empty texts where the preset has none.
    virtual VRESULT LoadPreset(IVPresetStream* stream, _VHeaderAttributes** header) = 0;
    /// Runs every step, and answers the first that the preset object refused. It also fails when the writer
    /// cannot say which file type it has or name it, since the preset would then load without a writer; a
    /// pipeline without a writer is saved without one. Codec ids are written as unsigned decimals.
    virtual VRESULT SavePreset(IVPresetStream* target, const _VHeaderAttributes* header) = 0;
    /// The pipeline's own object: describe the source in it before the first pass.
    virtual VRESULT GetInputProperties(IVInputProperties** out) = 0;
    virtual VRESULT GetPassCount(u32 streamKind, u32* passes) = 0;
    virtual VRESULT Reserved() = 0;
    /// Asks the filters and the writer what they accept; see InfoIds.h.
    virtual VRESULT GetHint(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                            u32* preferredSize) = 0;
};

/// A job whose caller supplies the media. Plug-ins are called on the caller's thread.
struct IVPushPipeline : IVPipeline {
    using Extends = IVPipeline;
    static constexpr _VGUID kIID = ParseGUID("FF28C75B-5327-4EF3-B24E-B96E652FAD61");

    /// Passes count from 1; the first negotiates the formats.
    virtual VRESULT BeginPass(u32 pass, u32 flags) = 0;
    /// Ends the pass as finished. The last one runs the post-encode commands.
    virtual VRESULT EndPass(u32 pass) = 0;
    /// `buffers`, `size` and `rowBytes` are arrays: of one entry for video and interleaved audio, of one per
    /// channel for planar audio. The buffers are neither written nor kept.
    ///
    /// Video: `buffers[0]` is the top row, `*rowBytes` the step to the next, negative when stored bottom-up,
    /// and `*size` the frame's bytes. `time` is a `kCount`: the frame's number, counted from the export's
    /// first. A frame whose rows, as many as the input properties said at the first pass, do not fit in `*size`
    /// answers `kErrInvalidArgument`, unless it goes straight to the writer: in a writing pass without video
    /// filters it is handed on as it is.
    ///
    /// Audio reaches the writer as it was pushed. `time` is in `kHundredNanos`, from the start of the export to
    /// the chunk's first sample, truncated. Interleaved, `*size` is the chunk's bytes and `*rowBytes` 0.
    /// Planar, `size[c]` is the bytes of channel c's own samples, samples × bytes per sample, and `rowBytes[c]`
    /// the step from one of them to the next: 0 for a plane of its own, as `PushTranscode` pushes. The export
    /// run instead points each channel into one interleaved chunk, so that its step is channels × bytes per
    /// sample; the samples of a chunk are then `size[c]` / bytes per sample, and not `size[c]` / `rowBytes[c]`,
    /// which would read half of a stereo chunk. All channels have the same size and step. The six channels of
    /// 5.1 reach the writer in the order 0 1 4 5 2 3: the host's order, left, right, left surround, right
    /// surround, centre, low-frequency, becomes that of the bits of `kChannels51`, left, right, centre,
    /// low-frequency, left surround, right surround.
    virtual VRESULT PushData(u32 streamKind, u32 streamIndex, void** buffers, u32* size, i32* rowBytes,
                             const TessTimeCode* time, u32 flags) = 0;
};

/// Settings of the job. None of these takes the pipeline's lock: do not call them while another thread uses
/// the pipeline.
struct IVPushPipeline2 : IVPushPipeline {
    using Extends = IVPushPipeline;
    static constexpr _VGUID kIID = ParseGUID("83C666B4-51F9-4DD6-8607-EE88DE3246B3");

    /// Flag A: with a host that offers field hints, the field-type hint answers progressive. Kept in presets.
    virtual VRESULT SetUseHintService(u8 use) = 0;
    virtual VRESULT GetUseHintService(u8* use) = 0;
    /// The caller's own, kept in presets.
    virtual VRESULT SetSettingRecord(u8 a, const u32 values[4], u8 b) = 0;
    virtual VRESULT GetSettingRecord(u8* a, u32 values[4], u8* b) = 0;
    /// The writer group that gives a preview pass its geometry.
    virtual VRESULT SetGroupIndex(u32 index) = 0;
    virtual VRESULT GetGroupIndex(u32* index) = 0;
    /// Writes nothing; only `fifth` must not be null.
    virtual VRESULT GetOutputFrameSize(void* first, void* second, void* third, void* fourth, void* fifth) = 0;
    /// The caller's own bytes; not kept in presets.
    virtual VRESULT SetBlob(const void* data, u32 size) = 0;
    virtual VRESULT GetBlob(void* buffer, u32* size) = 0;
};

/// One more setting, which takes no lock either.
struct IVPushPipeline3 : IVPushPipeline2 {
    using Extends = IVPushPipeline2;
    static constexpr _VGUID kIID = ParseGUID("000A4E84-C353-461F-A1C1-C3974BC7C135");

    /// The caller's own, kept in presets and cleared by an aborted pass.
    virtual VRESULT SetFlagB(u8 flag) = 0;
    virtual VRESULT GetFlagB(u8* flag) = 0;
};

struct IVPushPipeline4 : IVPushPipeline3 {
    using Extends = IVPushPipeline3;
    static constexpr _VGUID kIID = ParseGUID("33A16AF5-92C7-4FD4-A81A-D6526EF77D66");

    /// `status` is `kPassFinished` or `kPassAborted`.
    virtual VRESULT EndPassWithStatus(u32 pass, u32 status) = 0;
};

struct IVPushPipeline5 : IVPushPipeline4 {
    using Extends = IVPushPipeline4;
    static constexpr _VGUID kIID = ParseGUID("39E9D1E2-B1CF-415E-B9FD-E622668194B1");

    /// Its items are copied to the writer's timeline at the first pass.
    virtual VRESULT GetTimeline(IVTimeline** out) = 0;
};

/// A job whose writer reads the media itself. It has a pull writer only after `LoadPreset`; the lettered
/// operations are forwarded to that writer. A, B and D take no lock: do not load a preset while another thread
/// is inside one of them.
struct IVPullPipeline : IVPipeline {
    using Extends = IVPipeline;
    static constexpr _VGUID kIID = ParseGUID("D60BAEA9-B9F9-4AD8-B6FB-12A4805DD5D5");

    virtual VRESULT PullOperationA(u32* first, void* second, void* third) = 0;
    virtual VRESULT PullOperationB(u32 first, void* second, void* third) = 0;
    virtual VRESULT PullOperationC(u32 first, void* second) = 0;
    virtual VRESULT PullOperationD(void* first, void* second, void* third) = 0;
    virtual VRESULT Encode() = 0;
    virtual VRESULT PullOperationE(u8 value) = 0;
    virtual VRESULT PullOperationF() = 0;
    virtual VRESULT PullOperationG() = 0;
};

} // namespace Tessaro
