// A preset reader whose objects record their calls, so that a test can make any of them fail, and have the real
// reader's objects do the work. Its script names the real library.
#include "tessaro/Preset.h"

#include "Plugin.h"

namespace Tessaro::Testing {
namespace {

const ThisLibrary<PresetReaderScript> kLibrary;

class RecordedPreset final : public RefCounted<RecordedPreset, IVPresetFileParser4>, Recorded {
public:
    RecordedPreset(PresetReaderScript& script, VInterfacePtr<IVPresetFileParser4> inner)
        : Recorded(script, "preset"), mInner(std::move(inner))
    {
    }

    VRESULT Clear() override
    {
        return Forward("Clear", [&] { return mInner->Clear(); });
    }
    VRESULT GetName(char16_t* buffer, u32* length) override
    {
        return Forward("GetName", [&] { return mInner->GetName(buffer, length); });
    }
    VRESULT SetName(const char16_t* text) override
    {
        return Forward("SetName", [&] { return mInner->SetName(text); });
    }
    VRESULT GetComments(char16_t* buffer, u32* length) override
    {
        return Forward("GetComments", [&] { return mInner->GetComments(buffer, length); });
    }
    VRESULT SetComments(const char16_t* text) override
    {
        return Forward("SetComments", [&] { return mInner->SetComments(text); });
    }
    VRESULT GetFormatName(char16_t* buffer, u32* length) override
    {
        return Forward("GetFormatName", [&] { return mInner->GetFormatName(buffer, length); });
    }
    VRESULT SetFormatName(const char16_t* text) override
    {
        return Forward("SetFormatName", [&] { return mInner->SetFormatName(text); });
    }
    VRESULT GetFourCC(char16_t* buffer, u32* length) override
    {
        return Forward("GetFourCC", [&] { return mInner->GetFourCC(buffer, length); });
    }
    VRESULT SetFourCC(const char16_t* text) override
    {
        return Forward("SetFourCC", [&] { return mInner->SetFourCC(text); });
    }
    VRESULT GetFormatVersion(char16_t* buffer, u32* length) override
    {
        return Forward("GetFormatVersion", [&] { return mInner->GetFormatVersion(buffer, length); });
    }
    VRESULT SetFormatVersion(const char16_t* text) override
    {
        return Forward("SetFormatVersion", [&] { return mInner->SetFormatVersion(text); });
    }
    VRESULT GetCustomData(VCustomData** records, u32* count) override
    {
        return Forward("GetCustomData", [&] { return mInner->GetCustomData(records, count); });
    }
    VRESULT SetCustomData(const VCustomData* records, u32 count) override
    {
        return Forward("SetCustomData", [&] { return mInner->SetCustomData(records, count); });
    }
    VRESULT GetWriterProperties(IVPropertyVault** out) override
    {
        return Forward("GetWriterProperties", [&] { return mInner->GetWriterProperties(out); });
    }
    VRESULT SetWriterProperties(IVPropertyVault* vault) override
    {
        return Forward("SetWriterProperties", [&] { return mInner->SetWriterProperties(vault); });
    }
    VRESULT GetStreamCount(u32* count) override
    {
        return Forward("GetStreamCount", [&] { return mInner->GetStreamCount(count); });
    }
    VRESULT SetStreamCount(u32 count) override
    {
        return Forward("SetStreamCount", [&] { return mInner->SetStreamCount(count); });
    }
    VRESULT GetStreamKind(u32 index, u32* streamKind) override
    {
        return Forward("GetStreamKind", [&] { return mInner->GetStreamKind(index, streamKind); });
    }
    VRESULT SetStreamKind(u32 index, u32 streamKind) override
    {
        return Forward("SetStreamKind", [&] { return mInner->SetStreamKind(index, streamKind); });
    }
    VRESULT GetMediaProperties(u32 streamKind, IVPropertyVault** out) override
    {
        return Forward("GetMediaProperties", [&] { return mInner->GetMediaProperties(streamKind, out); });
    }
    VRESULT SetMediaProperties(u32 streamKind, IVPropertyVault* vault) override
    {
        return Forward("SetMediaProperties", [&] { return mInner->SetMediaProperties(streamKind, vault); });
    }
    VRESULT GetCodecName(u32 streamKind, char16_t* buffer, u32* length) override
    {
        return Forward("GetCodecName", [&] { return mInner->GetCodecName(streamKind, buffer, length); });
    }
    VRESULT SetCodecName(u32 streamKind, const char16_t* text) override
    {
        return Forward("SetCodecName", [&] { return mInner->SetCodecName(streamKind, text); });
    }
    VRESULT GetCodecProperties(u32 streamKind, IVPropertyVault** out) override
    {
        return Forward("GetCodecProperties", [&] { return mInner->GetCodecProperties(streamKind, out); });
    }
    VRESULT SetCodecProperties(u32 streamKind, IVPropertyVault* vault) override
    {
        return Forward("SetCodecProperties", [&] { return mInner->SetCodecProperties(streamKind, vault); });
    }
    VRESULT GetMuxerProperties(IVPropertyVault** out) override
    {
        return Forward("GetMuxerProperties", [&] { return mInner->GetMuxerProperties(out); });
    }
    VRESULT SetMuxerProperties(IVPropertyVault* vault) override
    {
        return Forward("SetMuxerProperties", [&] { return mInner->SetMuxerProperties(vault); });
    }
    VRESULT GetItemCount(u32* count) override
    {
        return Forward("GetItemCount", [&] { return mInner->GetItemCount(count); });
    }
    VRESULT GetItem(u32 index, u32* id, char16_t* name, u32* length) override
    {
        return Forward("GetItem", [&] { return mInner->GetItem(index, id, name, length); });
    }
    VRESULT AddItem(u32 id, const char16_t* name) override
    {
        return Forward("AddItem", [&] { return mInner->AddItem(id, name); });
    }
    VRESULT GetItemProperties(u32 index, IVPropertyVault** out) override
    {
        return Forward("GetItemProperties", [&] { return mInner->GetItemProperties(index, out); });
    }
    VRESULT SetItemProperties(u32 index, IVPropertyVault* vault) override
    {
        return Forward("SetItemProperties", [&] { return mInner->SetItemProperties(index, vault); });
    }
    VRESULT SetExtraSettings(IVUnknown* first, IVUnknown* second) override
    {
        return Forward("SetExtraSettings", [&] { return mInner->SetExtraSettings(first, second); });
    }
    VRESULT ParseText(const char16_t* text, u32 units) override
    {
        return Forward("ParseText", [&] { return mInner->ParseText(text, units); });
    }
    VRESULT Save(IVPresetStream* target) override
    {
        return Forward("Save", [&] { return mInner->Save(target); });
    }
    VRESULT GetFiltersEnabled(u32* enabled) override
    {
        return Forward("GetFiltersEnabled", [&] { return mInner->GetFiltersEnabled(enabled); });
    }
    VRESULT GetFilterCount(u32* count) override
    {
        return Forward("GetFilterCount", [&] { return mInner->GetFilterCount(count); });
    }
    VRESULT GetFilterID(u32 index, u32* id) override
    {
        return Forward("GetFilterID", [&] { return mInner->GetFilterID(index, id); });
    }
    VRESULT GetFilterEnabled(u32 index, u32* enabled) override
    {
        return Forward("GetFilterEnabled", [&] { return mInner->GetFilterEnabled(index, enabled); });
    }
    VRESULT GetFilterProperties(u32 index, IVPropertyVault** out) override
    {
        return Forward("GetFilterProperties", [&] { return mInner->GetFilterProperties(index, out); });
    }
    VRESULT SetFiltersEnabled(u32 enabled) override
    {
        return Forward("SetFiltersEnabled", [&] { return mInner->SetFiltersEnabled(enabled); });
    }
    VRESULT AddFilter(u32 id, u32 enabled) override
    {
        return Forward("AddFilter", [&] { return mInner->AddFilter(id, enabled); });
    }
    VRESULT SetFilterProperties(u32 index, IVPropertyVault* vault) override
    {
        return Forward("SetFilterProperties", [&] { return mInner->SetFilterProperties(index, vault); });
    }
    VRESULT GetItemCodecProperties(u32 item, u32 streamKind, char16_t* codecId, u32* length,
                                   IVPropertyVault** out) override
    {
        return Forward("GetItemCodecProperties",
                       [&] { return mInner->GetItemCodecProperties(item, streamKind, codecId, length, out); });
    }
    VRESULT SetItemCodecProperties(u32 item, u32 streamKind, const char16_t* codecId,
                                   IVPropertyVault* vault) override
    {
        return Forward("SetItemCodecProperties",
                       [&] { return mInner->SetItemCodecProperties(item, streamKind, codecId, vault); });
    }
    VRESULT GetPostEncodeCmdsEnabled(u32* enabled) override
    {
        return Forward("GetPostEncodeCmdsEnabled", [&] { return mInner->GetPostEncodeCmdsEnabled(enabled); });
    }
    VRESULT GetPostEncodeCmdCount(u32* count) override
    {
        return Forward("GetPostEncodeCmdCount", [&] { return mInner->GetPostEncodeCmdCount(count); });
    }
    VRESULT GetPostEncodeCmdID(u32 index, u32* id) override
    {
        return Forward("GetPostEncodeCmdID", [&] { return mInner->GetPostEncodeCmdID(index, id); });
    }
    VRESULT GetPostEncodeCmdProperties(u32 index, IVPropertyVault** out) override
    {
        return Forward("GetPostEncodeCmdProperties",
                       [&] { return mInner->GetPostEncodeCmdProperties(index, out); });
    }
    VRESULT SetPostEncodeCmdsEnabled(u32 enabled) override
    {
        return Forward("SetPostEncodeCmdsEnabled", [&] { return mInner->SetPostEncodeCmdsEnabled(enabled); });
    }
    VRESULT AddPostEncodeCmd(u32 id) override
    {
        return Forward("AddPostEncodeCmd", [&] { return mInner->AddPostEncodeCmd(id); });
    }
    VRESULT SetPostEncodeCmdProperties(u32 index, IVPropertyVault* vault) override
    {
        return Forward("SetPostEncodeCmdProperties",
                       [&] { return mInner->SetPostEncodeCmdProperties(index, vault); });
    }
    VRESULT SetPipelineFlagA(u8 flag) override
    {
        return Forward("SetPipelineFlagA", [&] { return mInner->SetPipelineFlagA(flag); });
    }
    VRESULT GetPipelineFlagA(u8* flag) override
    {
        return Forward("GetPipelineFlagA", [&] { return mInner->GetPipelineFlagA(flag); });
    }
    VRESULT SetPipelineSettingRecord(u8 a, const u32 values[4], u8 b) override
    {
        return Forward("SetPipelineSettingRecord",
                       [&] { return mInner->SetPipelineSettingRecord(a, values, b); });
    }
    VRESULT GetPipelineSettingRecord(u8* a, u32 values[4], u8* b) override
    {
        return Forward("GetPipelineSettingRecord",
                       [&] { return mInner->GetPipelineSettingRecord(a, values, b); });
    }
    VRESULT SetPipelineFlagB(u8 flag) override
    {
        return Forward("SetPipelineFlagB", [&] { return mInner->SetPipelineFlagB(flag); });
    }
    VRESULT GetPipelineFlagB(u8* flag) override
    {
        return Forward("GetPipelineFlagB", [&] { return mInner->GetPipelineFlagB(flag); });
    }

private:
    template <class Body>
    VRESULT Forward(const char* operation, Body&& body) const
    {
        return Call(std::string(operation) + "()", std::forward<Body>(body));
    }

    VInterfacePtr<IVPresetFileParser4> mInner;
};

/// Stays loaded for the rest of the process.
VGetPresetReaderProc RealEntry()
{
    void* library = dlopen((*kLibrary).realLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<VGetPresetReaderProc>(dlsym(library, kPresetReaderEntry)) : nullptr;
}

} // namespace

extern "C" TESSARO_API VRESULT VGetPresetReader(IVPresetFileParser** out, IVServicesManager* services)
{
    return Create(*kLibrary, kPresetReaderEntry, out, [&] {
        VInterfacePtr<IVPresetFileParser> inner;
        Check(Required(RealEntry())(inner.Put(), services));
        return Make<RecordedPreset>(*kLibrary, QueryOrThrow<IVPresetFileParser4>(inner));
    });
}

} // namespace Tessaro::Testing
