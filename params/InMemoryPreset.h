#pragma once

#include "params/PropertyValues.h"
#include "tessaro/Preset.h"
#include "tessaro/support/RefCounted.h"

#include <array>
#include <string>
#include <vector>

namespace ZELWrapper {

/// The host's parameters in the shape of a preset, for a writer's `ApplyPreset`. It holds vaults, streams,
/// codec names and items; it has no header, filters, post-encode commands or pipeline switches, and is never a
/// file.
class CVZELWrapperPresetFileParser final
    : public Tessaro::RefCounted<CVZELWrapperPresetFileParser, Tessaro::IVPresetFileParser4> {
    using VRESULT = Tessaro::VRESULT;
    using IVPropertyVault = Tessaro::IVPropertyVault;
    static constexpr VRESULT kUnsupported = Tessaro::kErrAPIFailure;

public:
    explicit CVZELWrapperPresetFileParser(Tessaro::IVServicesManager* services);
    /// Lets go of the services manager, then of the writer, codec, media and multiplexer vaults, and of the
    /// items' vaults last, from the last item to the first.
    ~CVZELWrapperPresetFileParser();

    VRESULT GetFormatVersion(char16_t* buffer, u32* length) override;
    VRESULT GetWriterProperties(IVPropertyVault** out) override;
    VRESULT SetWriterProperties(IVPropertyVault* vault) override;
    VRESULT GetMuxerProperties(IVPropertyVault** out) override;
    VRESULT SetMuxerProperties(IVPropertyVault* vault) override;

    VRESULT GetStreamCount(u32* count) override;
    VRESULT SetStreamCount(u32 count) override;
    VRESULT GetStreamKind(u32 index, u32* streamKind) override;
    VRESULT SetStreamKind(u32 index, u32 streamKind) override;
    /// For the vaults, any kind but video means audio.
    VRESULT GetMediaProperties(u32 streamKind, IVPropertyVault** out) override;
    VRESULT SetMediaProperties(u32 streamKind, IVPropertyVault* vault) override;
    VRESULT GetCodecProperties(u32 streamKind, IVPropertyVault** out) override;
    VRESULT SetCodecProperties(u32 streamKind, IVPropertyVault* vault) override;
    /// For the names, an unknown kind does nothing.
    VRESULT GetCodecName(u32 streamKind, char16_t* buffer, u32* length) override;
    VRESULT SetCodecName(u32 streamKind, const char16_t* text) override;

    VRESULT GetItemCount(u32* count) override;
    VRESULT GetItem(u32 index, u32* id, char16_t* name, u32* length) override;
    VRESULT AddItem(u32 id, const char16_t* name) override;
    VRESULT GetItemProperties(u32 index, IVPropertyVault** out) override;
    /// Whatever the index, the vaults go to the items in the order in which they are set.
    VRESULT SetItemProperties(u32 index, IVPropertyVault* vault) override;

    // Accepted, to no effect.
    VRESULT Clear() override { return Tessaro::kOK; }
    VRESULT Save(Tessaro::IVPresetStream*) override { return Tessaro::kOK; }
    VRESULT AddPostEncodeCmd(u32) override { return Tessaro::kOK; }

    VRESULT GetName(char16_t*, u32*) override { return kUnsupported; }
    VRESULT SetName(const char16_t*) override { return kUnsupported; }
    VRESULT GetComments(char16_t*, u32*) override { return kUnsupported; }
    VRESULT SetComments(const char16_t*) override { return kUnsupported; }
    VRESULT GetFormatName(char16_t*, u32*) override { return kUnsupported; }
    VRESULT SetFormatName(const char16_t*) override { return kUnsupported; }
    VRESULT GetFourCC(char16_t*, u32*) override { return kUnsupported; }
    VRESULT SetFourCC(const char16_t*) override { return kUnsupported; }
    VRESULT SetFormatVersion(const char16_t*) override { return kUnsupported; }
    VRESULT GetCustomData(Tessaro::VCustomData**, u32*) override { return kUnsupported; }
    VRESULT SetCustomData(const Tessaro::VCustomData*, u32) override { return kUnsupported; }
    VRESULT SetExtraSettings(IVUnknown*, IVUnknown*) override { return kUnsupported; }
    VRESULT ParseText(const char16_t*, u32) override { return kUnsupported; }
    VRESULT GetFiltersEnabled(u32*) override { return kUnsupported; }
    VRESULT GetFilterCount(u32*) override { return kUnsupported; }
    VRESULT GetFilterID(u32, u32*) override { return kUnsupported; }
    VRESULT GetFilterEnabled(u32, u32*) override { return kUnsupported; }
    VRESULT GetFilterProperties(u32, IVPropertyVault**) override { return kUnsupported; }
    VRESULT SetFiltersEnabled(u32) override { return kUnsupported; }
    VRESULT AddFilter(u32, u32) override { return kUnsupported; }
    VRESULT SetFilterProperties(u32, IVPropertyVault*) override { return kUnsupported; }
    VRESULT GetItemCodecProperties(u32, u32, char16_t*, u32*, IVPropertyVault**) override
    {
        return kUnsupported;
    }
    VRESULT SetItemCodecProperties(u32, u32, const char16_t*, IVPropertyVault*) override
    {
        return kUnsupported;
    }
    VRESULT GetPostEncodeCmdsEnabled(u32*) override { return kUnsupported; }
    VRESULT GetPostEncodeCmdCount(u32*) override { return kUnsupported; }
    VRESULT GetPostEncodeCmdID(u32, u32*) override { return kUnsupported; }
    VRESULT GetPostEncodeCmdProperties(u32, IVPropertyVault**) override { return kUnsupported; }
    VRESULT SetPostEncodeCmdsEnabled(u32) override { return kUnsupported; }
    VRESULT SetPostEncodeCmdProperties(u32, IVPropertyVault*) override { return kUnsupported; }
    VRESULT SetPipelineFlagA(u8) override { return kUnsupported; }
    VRESULT GetPipelineFlagA(u8*) override { return kUnsupported; }
    VRESULT SetPipelineSettingRecord(u8, const u32[4], u8) override { return kUnsupported; }
    VRESULT GetPipelineSettingRecord(u8*, u32[4], u8*) override { return kUnsupported; }
    VRESULT SetPipelineFlagB(u8) override { return kUnsupported; }
    VRESULT GetPipelineFlagB(u8*) override { return kUnsupported; }

private:
    struct Stream {
        VaultPtr media;
        VaultPtr codec;
        std::u16string codecName;
    };

    struct Item {
        u32 id;
        std::u16string name;
    };

    Stream& StreamOf(u32 streamKind);

    Tessaro::VInterfacePtr<Tessaro::IVServicesManager> mServices;
    VaultPtr mWriterVault;
    VaultPtr mMuxerVault;
    Stream mVideo;
    Stream mAudio;
    u32 mStreamCount = 0;
    std::array<u32, 2> mStreamKinds{};
    std::vector<Item> mItems;
    std::vector<VaultPtr> mItemVaults;
};

} // namespace ZELWrapper
