// The transcoding engine: one per process, started by `CreateTranscoderEngine`, shut down by its last
// `Release`.
#pragma once

#include "tessaro/MediaSources.h"
#include "tessaro/Pipeline.h"

#include <vector>

namespace Tessaro {

/// One file type that a writer library offers.
struct VFileTypeRecord {
    u32 fourCC = 0;
    char16_t name[256] = {};
    char16_t defaultExtension[256] = {};
    u32 classID = 0;
    u32 hidden = 0;
    u32 canExportVideo = 0;
    u32 canExportAudio = 0;
    u32 maxAudiences = 0;
    u32 firstIndex = 0; ///< The file-type index of the first type that the same library offers.
    u32 localIndex = 0; ///< The library's own index of this type, for `IVWriter::SelectFileType`.

    friend bool operator==(const VFileTypeRecord&, const VFileTypeRecord&) = default;
};
static_assert(sizeof(VFileTypeRecord) == 1056);

struct VFileTypeListEntry {
    const char16_t* name;
    u32 capabilities;
};
static_assert(sizeof(VFileTypeListEntry) == 16);

/// The head of the block that `GetFileTypeList` fills; the entries and their names follow it.
struct VFileTypeList {
    VFileTypeListEntry* entries;
    u32 count;
};
static_assert(sizeof(VFileTypeList) == 16);

/// A file-type index counts the offered types of all writer libraries, and means the same in every operation.
/// Where `header` is an out-pointer it may be null; else the caller deletes what it receives, even when the
/// operation goes on to fail.
struct IVTranscoderEngine : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("44E0A8C9-2358-4704-8C91-89651A0AF490");

    virtual VRESULT GetFileTypeCount(u32* count) = 0;
    /// A null list asks for the size in bytes. With a list, `*byteSize` on entry says how many bytes it holds:
    /// too few, and it receives nothing and the answer is `kWarnBufferTooSmall`. The size it needs is stored
    /// either way.
    virtual VRESULT GetFileTypeList(VFileTypeList* list, u32* byteSize) = 0;
    /// Valid while the engine lives.
    virtual const std::vector<VFileTypeRecord>& GetFileTypeRecords() = 0;
    /// Release every writer before the engine: its shut-down unloads their libraries.
    virtual VRESULT CreatePushWriter(u32 fileTypeIndex, IVUnknown** writer) = 0;
    virtual VRESULT CreatePullWriter(u32 fileTypeIndex, IVUnknown** writer) = 0;
    /// The writer is of the first file type named as the preset's format or, when none is, of the first whose
    /// FourCC is the one under which a save writes that name; else `kErrWriterNotFound`.
    virtual VRESULT CreatePushWriterFromPreset(IVPresetStream* stream, IVUnknown** writer,
                                               _VHeaderAttributes** header) = 0;
    virtual VRESULT CreatePullWriterFromPreset(IVPresetStream* stream, IVUnknown** writer,
                                               _VHeaderAttributes** header) = 0;
    virtual VRESULT IsPresetForWriter(IVPresetStream* stream, IVUnknown* writer, bool* result) = 0;
    /// Stops at the first failing step. Codec ids are written as signed decimals, a pipeline's as unsigned
    /// ones: a reader of presets takes both.
    virtual VRESULT SavePreset(IVPresetStream* target, IVUnknown* writer, const _VHeaderAttributes* header) = 0;
    virtual VRESULT GetServicesManager(IVServicesManager** out) = 0;
};

/// Start-up loads no filter or post-encode plug-ins, so the engine's own lists of them are empty.
struct IVTranscoderEngine2 : IVTranscoderEngine {
    using Extends = IVTranscoderEngine;
    static constexpr _VGUID kIID = ParseGUID("34B1DF62-BF9F-4595-BDA8-45F7730D5B08");

    virtual VRESULT GetFilterCount(u32 streamKind, u32* count) = 0;
    virtual VRESULT GetFilter(u32 streamKind, u32 index, IVUnknown** filter) = 0;
    /// Makes the filters in turn, those for video of each library before those for audio, and hands out the
    /// first whose `GetID` gives `id`, with what that `GetID` answered, warning or failure alike; 0xC00B0002
    /// when none does.
    virtual VRESULT CreateFilter(u32 id, IVUnknown** filter) = 0;
    virtual VRESULT GetPostEncodeCmdCount(u32* count) = 0;
    virtual VRESULT GetPostEncodeCmd(u32 index, IVUnknown** command) = 0;
    /// Hands out the first command whose `GetID` gives `id`, whatever that `GetID` answered, and answers 0;
    /// 0xC00B0002 when none does.
    virtual VRESULT CreatePostEncodeCmd(u32 id, IVUnknown** command) = 0;
    /// A pipeline keeps the engine alive.
    virtual VRESULT CreatePushPipeline(IVPushPipeline** pipeline) = 0;
    virtual VRESULT CreatePullPipeline(IVPullPipeline** pipeline) = 0;
};

struct IVTranscoderEngine3 : IVTranscoderEngine2 {
    using Extends = IVTranscoderEngine2;
    static constexpr _VGUID kIID = ParseGUID("35C30D21-72D0-4F20-BF1D-42B7FD30B9CC");

    virtual VRESULT Reserved21() = 0;
    virtual VRESULT Reserved22(u32* out) = 0;
    virtual VRESULT Reserved23() = 0;
    /// Writes the sources to `outputPath` as the preset says. Nothing is converted: a source that the writer
    /// does not accept fails with a `kErrIncompatible…` code, a preset that names no format with
    /// `kErrPresetNotSupplied`, one whose format no writer offers with `kErrWriterNotFound`, and a writer
    /// without a stream for either source with `kErrWriterMediaNotFound`. One source, the time codes, the blob
    /// and `progress` may be null. Both ends of a range are included, and nothing past the end reaches the
    /// writer.
    virtual VRESULT PushTranscode(IVVideoSource* video, const TessTimeCode* videoStart,
                                  const TessTimeCode* videoEnd, IVAudioSource* audio,
                                  const TessTimeCode* audioStart, const TessTimeCode* audioEnd,
                                  IVPresetStream* presetStream, const char16_t* outputPath, const u8* blob,
                                  u32 blobSize, u32 reserved, IVTranscodeProgress* progress) = 0;
};

struct IVTranscoderEngine4 : IVTranscoderEngine3 {
    using Extends = IVTranscoderEngine3;
    static constexpr _VGUID kIID = ParseGUID("513277F5-1C48-41D7-BC39-851E14C1E3C4");

    /// Without the preset reader it answers 0 and leaves `*parser` as it was.
    virtual VRESULT CreatePresetFileParser(IVPresetFileParser** parser) = 0;
};

/// Has no identifier of its own; ask for `IVTranscoderEngine6`.
struct IVTranscoderEngine5 : IVTranscoderEngine4 {
    using Extends = IVTranscoderEngine4;

    /// Kept for `PushTranscode`, which hands it to the writer's `IVSideFileWriter`.
    virtual VRESULT SetSideFileText(const char16_t* text) = 0;
};

struct IVTranscoderEngine6 : IVTranscoderEngine5 {
    using Extends = IVTranscoderEngine5;
    static constexpr _VGUID kIID = ParseGUID("22843795-5904-4CDF-8CBC-BB41B1A91ED7");

    using IVTranscoderEngine::CreatePushWriter;
    using IVTranscoderEngine::CreatePushWriterFromPreset;

    /// A further manager, with the process-wide one's hook and its own host data.
    virtual VRESULT CreateServicesManager(u64 hostData, IVServicesManager** out) = 0;
    virtual VRESULT CreatePushWriter(u32 fileTypeIndex, IVUnknown** writer, IVServicesManager* services) = 0;
    virtual VRESULT CreatePushWriterFromPreset(IVPresetStream* stream, IVUnknown** writer,
                                               IVServicesManager* services, _VHeaderAttributes** header) = 0;
};

} // namespace Tessaro

extern "C" {

/// Start and stop the host framework for this library. Call `Initialize` first and `Terminate` last.
TESSARO_API i32 Initialize();
TESSARO_API i32 Terminate();

/// Hands out the engine, which the first call starts with `hook` on its services manager.
/// A start that fails still answers 0, with a null engine: test the pointer, not the result. Only when an
/// exception escapes the start is the answer `kErrUnknown`, with `*out` untouched. The last `Release` may come
/// as late as the host likes: also from a static object of its own, at the end of the process, after the
/// library's static objects are gone.
TESSARO_API Tessaro::VRESULT CreateTranscoderEngine(Tessaro::IVTranscoderEngine** out,
                                                    Tessaro::VAcquireHook hook);

/// Hands out the process-wide services manager, and installs `hook` on it unless that is null.
/// Before the first start there is no memory service to make one in: the answer is 0, with a null manager.
TESSARO_API Tessaro::VRESULT GetServiceManager(Tessaro::IVServicesManager** out, Tessaro::VAcquireHook hook);

} // extern "C"
