#include "params/ExporterParams.h"

#include "params/ChangesToHost.h"
#include "params/NativeProfiles.h"
#include "params/ParamUpgrade.h"
#include "params/ParamsToVaults.h"
#include "params/PresetImport.h"
#include "platform/framework/ClassFactory.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

ExporterParams::ExporterParams(ParamContext context, WriterPtr writer, u32 fileTypeIndex,
                               IVNotificationSink2* sink)
    : mContext(std::move(context)), mSink(sink), mSettings(std::move(writer), fileTypeIndex),
      mTree(mContext.host, mSettings), mChanges(mContext, mSettings, mTree)
{
    AddStreamsToWriter(Writer());
}

void ExporterParams::Subscribe()
{
    mSubscription.emplace(Writer(), OnEnginePropertiesChanged, this, mSink);
}

void ExporterParams::AbandonWriter()
{
    if (mSubscription)
        mSubscription->AbandonWriter();
    mSettings.AbandonWriter();
}

IVWriter& ExporterParams::Writer() const
{
    return mSettings.Writer();
}

u32 ExporterParams::WriterFileTypeIndex() const
{
    return mSettings.FileTypeIndex();
}

bool ExporterParams::RenderDeepColor() const
{
    return mTree.RenderDeepColor();
}

u32 ExporterParams::CurrentGroup() const
{
    return mChanges.CurrentGroup();
}

void ExporterParams::SetCurrentGroup(u32 index)
{
    mChanges.SetCurrentGroup(index);
}

void ExporterParams::SetParamContainer(RX::ContainerRef container)
{
    mTree.SetContainer(std::move(container));
}

void ExporterParams::MakeDefaultExporterParams()
{
    SetCurrentGroup(0);
    mTree.MakeDefaultExporterParams();
}

bool ExporterParams::OneParamChanged(bool exportVideo, bool exportAudio, const std::u16string& identifier,
                                     u32 groupIndex)
{
    return mChanges.OneParamChanged(exportVideo, exportAudio, identifier, groupIndex);
}

void ExporterParams::NotifyButton(const std::u16string& identifier, u32 groupIndex)
{
    mChanges.NotifyButton(identifier, groupIndex);
}

HostResult ExporterParams::PostProcessParams(bool exportVideo, bool exportAudio)
{
    const RX::ContainerRef container = mTree.Container();
    const RX::ItemRefs multiGroups = ItemsOf(container);
    if (multiGroups.empty())
        return static_cast<HostResult>(kErrInvalidArgument);

    if (container->GetVersion() == RX::IExporterParamContainer::kOldVersion) {
        UpgradeExporterParams(mSettings, container);
        container->SetVersion(RX::IExporterParamContainer::kCurrentVersion);
    }

    const ParamsToVaults vaults(mContext.services, multiGroups);
    mTree.SetRenderDeepColor(vaults.RenderDeepColor());
    if (const VRESULT result = vaults.ApplyPreset(Writer(), exportVideo, exportAudio); result != kOK)
        return ReportRefusedSettings(mContext, result);
    vaults.ApplyExEnumValues(mSettings);
    vaults.ApplyPointValues(mSettings);
    mTree.RebuildExporterParams(CodecMatch::kById);
    return kHostOK;
}

HostResult ExporterParams::LoadLegacyParamsFromFile(exPrivateLoadLegacyParamsFromFileRec& record)
{
    const ImportedWriter imported = ImportWriter(mContext, Writer(), std::u16string(TextOrEmpty(record.path)));
    if (!imported.writer)
        return imported.failure;

    // Asked first, so that nothing can fail once the writer is replaced.
    const WriterSettings replacement(imported.writer);
    const VaultPtr video = replacement.GetMediaVault(kVideoStream);
    const VaultPtr audio = replacement.GetMediaVault(kAudioStream);
    ReplaceWriter(replacement);
    if (video)
        record.hasVideo = 1;
    if (audio)
        record.hasAudio = 1;
    return kHostOK;
}

HostResult ExporterParams::CountNativeProfileExtensions(exPrivateCountNativeProfileExtensionsRec& record)
{
    return NativeProfiles(Writer()).CountNativeProfileExtensions(record);
}

HostResult ExporterParams::GetNativeProfileExtension(exPrivateGetNativeProfileExtensionRec& record)
{
    return NativeProfiles(Writer()).GetNativeProfileExtension(record);
}

RX::ContainerRef ExporterParams::LoadSystemPresetParams()
{
    const auto loader = KSB::CreateClassInstanceRef(RX::kSystemPresetLoaderClassID);
    RX::ContainerRef container;
    KSB::QueryRef<RX::ISystemPresetLoader>(loader)->LoadSystemPreset(container);
    mTree.BuildItemParams(container);
    return container;
}

void ExporterParams::OnWriterPropertiesChanged() noexcept
{
    mChanges.OnWriterPropertiesChanged();
}

void ExporterParams::OnWriterSettingsChanged() noexcept
{
    mChanges.OnWriterSettingsChanged();
}

bool ExporterParams::OnEnginePropertiesChanged(u64, u64, IVPropertyChangeList* changes, void* context,
                                               u32 mode) noexcept
{
    const auto& self = *static_cast<const ExporterParams*>(context);
    bool answer = true;
    Guarded([&] {
        answer = PushPropertyChangesToHost(self.mContext.host, self.mSettings, self.mTree.Container(), changes,
                                           mode);
    });
    return answer;
}

/// No streams are added here: the writer has those of its preset.
void ExporterParams::ReplaceWriter(const WriterSettings& replacement)
{
    const WriterSettings previous = mSettings;
    mTree.Rehearse(replacement);
    try {
        SwitchTo(replacement);
    } catch (...) {
        // A writer can still fail after a good rehearsal. The tree may be gone by then, so it is made anew.
        Guarded([&] { SwitchTo(previous); });
        throw;
    }
}

void ExporterParams::SwitchTo(const WriterSettings& settings)
{
    mSettings = settings;
    Subscribe();
    mTree.RebuildExporterParams(CodecMatch::kByName);
}

} // namespace ZELWrapper
