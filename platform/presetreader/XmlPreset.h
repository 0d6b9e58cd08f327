#pragma once

#include "PresetContents.h"
#include "tessaro/support/RefCounted.h"

namespace Tessaro {

/// The preset object behind "VGetPresetReader". It holds the vaults that it is given, and reads them at `Save`.
/// An index out of range answers `kErrInvalidIndex`; a null text counts as an empty one.
class XmlPreset final : public RefCounted<XmlPreset, IVPresetFileParser4> {
public:
    explicit XmlPreset(IVServicesManager* services) : mServices(Retain(services)) {}

    VRESULT Clear() override;
    /// A failure leaves the object as it was.
    VRESULT ParseText(const char16_t* text, u32 units) override;
    /// Writes nothing unless the whole text could be made.
    VRESULT Save(IVPresetStream* target) override;

    VRESULT GetName(char16_t* buffer, u32* length) override;
    VRESULT SetName(const char16_t* text) override;
    VRESULT GetComments(char16_t* buffer, u32* length) override;
    VRESULT SetComments(const char16_t* text) override;
    VRESULT GetFormatName(char16_t* buffer, u32* length) override;
    VRESULT SetFormatName(const char16_t* text) override;
    VRESULT GetFourCC(char16_t* buffer, u32* length) override;
    VRESULT SetFourCC(const char16_t* text) override;
    VRESULT GetFormatVersion(char16_t* buffer, u32* length) override;
    VRESULT SetFormatVersion(const char16_t* text) override;
    VRESULT GetCustomData(VCustomData** records, u32* count) override;
    VRESULT SetCustomData(const VCustomData* records, u32 count) override;

    VRESULT GetWriterProperties(IVPropertyVault** out) override;
    VRESULT SetWriterProperties(IVPropertyVault* vault) override;
    VRESULT GetMuxerProperties(IVPropertyVault** out) override;
    VRESULT SetMuxerProperties(IVPropertyVault* vault) override;
    /// The objects offer nothing by which they could be written down, so they are not kept.
    VRESULT SetExtraSettings(IVUnknown*, IVUnknown*) override { return kOK; }

    VRESULT GetStreamCount(u32* count) override;
    VRESULT SetStreamCount(u32 count) override;
    VRESULT GetStreamKind(u32 index, u32* streamKind) override;
    VRESULT SetStreamKind(u32 index, u32 streamKind) override;
    VRESULT GetMediaProperties(u32 streamKind, IVPropertyVault** out) override;
    VRESULT SetMediaProperties(u32 streamKind, IVPropertyVault* vault) override;
    VRESULT GetCodecName(u32 streamKind, char16_t* buffer, u32* length) override;
    VRESULT SetCodecName(u32 streamKind, const char16_t* text) override;
    VRESULT GetCodecProperties(u32 streamKind, IVPropertyVault** out) override;
    VRESULT SetCodecProperties(u32 streamKind, IVPropertyVault* vault) override;

    VRESULT GetItemCount(u32* count) override;
    VRESULT GetItem(u32 index, u32* id, char16_t* name, u32* length) override;
    VRESULT AddItem(u32 id, const char16_t* name) override;
    VRESULT GetItemProperties(u32 index, IVPropertyVault** out) override;
    VRESULT SetItemProperties(u32 index, IVPropertyVault* vault) override;
    /// An item without a codec of that kind gives an empty id. `out` may be null.
    VRESULT GetItemCodecProperties(u32 item, u32 streamKind, char16_t* codecId, u32* length,
                                   IVPropertyVault** out) override;
    VRESULT SetItemCodecProperties(u32 item, u32 streamKind, const char16_t* codecId,
                                   IVPropertyVault* vault) override;

    VRESULT GetFiltersEnabled(u32* enabled) override;
    VRESULT SetFiltersEnabled(u32 enabled) override;
    VRESULT GetFilterCount(u32* count) override;
    VRESULT AddFilter(u32 id, u32 enabled) override;
    VRESULT GetFilterID(u32 index, u32* id) override;
    VRESULT GetFilterEnabled(u32 index, u32* enabled) override;
    VRESULT GetFilterProperties(u32 index, IVPropertyVault** out) override;
    VRESULT SetFilterProperties(u32 index, IVPropertyVault* vault) override;

    VRESULT GetPostEncodeCmdsEnabled(u32* enabled) override;
    VRESULT SetPostEncodeCmdsEnabled(u32 enabled) override;
    VRESULT GetPostEncodeCmdCount(u32* count) override;
    VRESULT AddPostEncodeCmd(u32 id) override;
    VRESULT GetPostEncodeCmdID(u32 index, u32* id) override;
    VRESULT GetPostEncodeCmdProperties(u32 index, IVPropertyVault** out) override;
    VRESULT SetPostEncodeCmdProperties(u32 index, IVPropertyVault* vault) override;

    VRESULT GetPipelineFlagA(u8* flag) override;
    VRESULT SetPipelineFlagA(u8 flag) override;
    VRESULT GetPipelineFlagB(u8* flag) override;
    VRESULT SetPipelineFlagB(u8 flag) override;
    VRESULT GetPipelineSettingRecord(u8* a, u32 values[4], u8* b) override;
    VRESULT SetPipelineSettingRecord(u8 a, const u32 values[4], u8 b) override;

private:
    VInterfacePtr<IVServicesManager> mServices;
    PresetContents mContents;
};

} // namespace Tessaro
