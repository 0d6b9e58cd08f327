// A preset as an object: filled with the setters and saved, or parsed and read with the getters.
#pragma once

#include "tessaro/HeaderRecords.h"
#include "tessaro/Property.h"
#include "tessaro/ServicesManager.h"

namespace Tessaro {

/// The caller's object that holds a preset's UTF-16 text, or receives it.
struct IVPresetStream : IVUnknown {
    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Seek(u32 offset) = 0;
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved8() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved9() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved10() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetSize(u32* bytes) = 0;
    /// Both move all the bytes, or fail.
    virtual VRESULT Read(u32 bytes, void* buffer) = 0;
    virtual VRESULT Write(u32 bytes, const void* buffer) = 0;
    /// Once this answers 0, everything written has reached its destination.
    virtual VRESULT Flush() = 0;
};

/// The header and the writer's settings. Vault getters store null where the preset has none. One thread uses
/// the object at a time.
///
/// Codec names are codec ids in decimal, signed in presets that the engine saved for a writer and unsigned in a
/// pipeline's, so a writer reads both ("-2147483647" and "2147483649" are the same id). The presets that the
/// bridge builds from the host's parameters, which a writer's `ApplyPreset` receives before each export, write
/// them signed, and "-1" where the host's tree has no codec popup for the stream. The tree has one only in a
/// group property of id `kPropVideoCodecGroup` or `kPropAudioCodecGroup` (PropertyIds.h).
struct IVPresetFileParser : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("3760D976-5521-4FB1-9E7B-BD3EF0D266CD");

    virtual VRESULT Clear() = 0;
    virtual VRESULT GetName(char16_t* buffer, u32* length) = 0;
    virtual VRESULT SetName(const char16_t* text) = 0;
    virtual VRESULT GetComments(char16_t* buffer, u32* length) = 0;
    virtual VRESULT SetComments(const char16_t* text) = 0;
    virtual VRESULT GetFormatName(char16_t* buffer, u32* length) = 0;
    virtual VRESULT SetFormatName(const char16_t* text) = 0;
    virtual VRESULT GetFourCC(char16_t* buffer, u32* length) = 0;
    virtual VRESULT SetFourCC(const char16_t* text) = 0;
    /// Here alone the length includes the terminator.
    virtual VRESULT GetFormatVersion(char16_t* buffer, u32* length) = 0;
    virtual VRESULT SetFormatVersion(const char16_t* text) = 0;
    /// The caller frees the array with `delete[]`.
    virtual VRESULT GetCustomData(VCustomData** records, u32* count) = 0;
    virtual VRESULT SetCustomData(const VCustomData* records, u32 count) = 0;
    virtual VRESULT GetWriterProperties(IVPropertyVault** out) = 0;
    virtual VRESULT SetWriterProperties(IVPropertyVault* vault) = 0;
    virtual VRESULT GetStreamCount(u32* count) = 0;
    virtual VRESULT SetStreamCount(u32 count) = 0;
    virtual VRESULT GetStreamKind(u32 index, u32* streamKind) = 0;
    virtual VRESULT SetStreamKind(u32 index, u32 streamKind) = 0;
    virtual VRESULT GetMediaProperties(u32 streamKind, IVPropertyVault** out) = 0;
    virtual VRESULT SetMediaProperties(u32 streamKind, IVPropertyVault* vault) = 0;
    virtual VRESULT GetCodecName(u32 streamKind, char16_t* buffer, u32* length) = 0;
    virtual VRESULT SetCodecName(u32 streamKind, const char16_t* text) = 0;
    virtual VRESULT GetCodecProperties(u32 streamKind, IVPropertyVault** out) = 0;
    virtual VRESULT SetCodecProperties(u32 streamKind, IVPropertyVault* vault) = 0;
    virtual VRESULT GetMuxerProperties(IVPropertyVault** out) = 0;
    virtual VRESULT SetMuxerProperties(IVPropertyVault* vault) = 0;
    /// An item stands for one of the writer's groups.
    virtual VRESULT GetItemCount(u32* count) = 0;
    virtual VRESULT GetItem(u32 index, u32* id, char16_t* name, u32* length) = 0;
    virtual VRESULT AddItem(u32 id, const char16_t* name) = 0;
    virtual VRESULT GetItemProperties(u32 index, IVPropertyVault** out) = 0;
    virtual VRESULT SetItemProperties(u32 index, IVPropertyVault* vault) = 0;
    virtual VRESULT Reserved35() { return kErrAPIFailure; }
    virtual VRESULT SetExtraSettings(IVUnknown* first, IVUnknown* second) = 0;
    /// A text that is not a whole preset answers `kErrProfileInvalid`.
    virtual VRESULT ParseText(const char16_t* text, u32 units) = 0;
    virtual VRESULT Reserved38() { return kErrAPIFailure; }
    virtual VRESULT Save(IVPresetStream* target) = 0;
    virtual VRESULT Reserved40() { return kErrAPIFailure; }
};

/// Adds a pipeline's filters and post-encode commands, and the codecs of single items.
struct IVPresetFileParser2 : IVPresetFileParser {
    using Extends = IVPresetFileParser;
    static constexpr _VGUID kIID = ParseGUID("DADC775F-50C8-49D5-B4ED-8B0B9B796DAF");

    virtual VRESULT GetFiltersEnabled(u32* enabled) = 0;
    virtual VRESULT GetFilterCount(u32* count) = 0;
    virtual VRESULT GetFilterID(u32 index, u32* id) = 0;
    virtual VRESULT GetFilterEnabled(u32 index, u32* enabled) = 0;
    /// For a filter's `LoadFromPreset`; the library itself does not call it.
    virtual VRESULT GetFilterProperties(u32 index, IVPropertyVault** out) = 0;
    virtual VRESULT Reserved46() { return kErrAPIFailure; }
    virtual VRESULT SetFiltersEnabled(u32 enabled) = 0;
    virtual VRESULT AddFilter(u32 id, u32 enabled) = 0;
    virtual VRESULT SetFilterProperties(u32 index, IVPropertyVault* vault) = 0;
    /// For a writer's `ApplyPreset`; the library itself does not call it.
    virtual VRESULT GetItemCodecProperties(u32 item, u32 streamKind, char16_t* codecId, u32* length,
                                           IVPropertyVault** out) = 0;
    virtual VRESULT SetItemCodecProperties(u32 item, u32 streamKind, const char16_t* codecId,
                                           IVPropertyVault* vault) = 0;
    virtual VRESULT GetPostEncodeCmdsEnabled(u32* enabled) = 0;
    virtual VRESULT GetPostEncodeCmdCount(u32* count) = 0;
    virtual VRESULT GetPostEncodeCmdID(u32 index, u32* id) = 0;
    virtual VRESULT GetPostEncodeCmdProperties(u32 index, IVPropertyVault** out) = 0;
    virtual VRESULT Reserved56() { return kErrAPIFailure; }
    virtual VRESULT SetPostEncodeCmdsEnabled(u32 enabled) = 0;
    virtual VRESULT AddPostEncodeCmd(u32 id) = 0;
    virtual VRESULT SetPostEncodeCmdProperties(u32 index, IVPropertyVault* vault) = 0;
};

struct IVPresetFileParser3 : IVPresetFileParser2 {
    using Extends = IVPresetFileParser2;
    static constexpr _VGUID kIID = ParseGUID("5BFC715B-230F-4BAE-BC31-750E9724B7B6");

    virtual VRESULT SetPipelineFlagA(u8 flag) = 0;
    virtual VRESULT GetPipelineFlagA(u8* flag) = 0;
    virtual VRESULT SetPipelineSettingRecord(u8 a, const u32 values[4], u8 b) = 0;
    virtual VRESULT GetPipelineSettingRecord(u8* a, u32 values[4], u8* b) = 0;
};

struct IVPresetFileParser4 : IVPresetFileParser3 {
    using Extends = IVPresetFileParser3;
    static constexpr _VGUID kIID = ParseGUID("86AF7AE3-DD34-47B8-9938-AFC641C01CF3");

    virtual VRESULT SetPipelineFlagB(u8 flag) = 0;
    virtual VRESULT GetPipelineFlagB(u8* flag) = 0;
    virtual VRESULT Reserved66() { return kErrAPIFailure; }
};

/// The preset reader lies in the application folder. Its entry point makes an empty preset object.
using VGetPresetReaderProc = VRESULT (*)(IVPresetFileParser** out, IVServicesManager* services);

constexpr char16_t kPresetReaderLibrary[] = u"VXMLPresetReader.dll";
constexpr char kPresetReaderEntry[] = "VGetPresetReader";

} // namespace Tessaro
