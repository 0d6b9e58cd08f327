#pragma once

#include "params/ParamChanges.h"
#include "params/ParamContext.h"
#include "params/WriterSubscription.h"

#include <optional>

namespace ZELWrapper {

/// One exporter's writer, kept in step with the host's parameter tree. Exporter thread only.
class ExporterParams {
public:
    /// Sets `writer` up for the file type `fileTypeIndex`, which has been selected on it: adds the streams that
    /// the type can hold. Throws the writer's failure.
    ExporterParams(ParamContext context, WriterPtr writer, u32 fileTypeIndex,
                   Tessaro::IVNotificationSink2* sink);

    ExporterParams(const ExporterParams&) = delete;
    ExporterParams& operator=(const ExporterParams&) = delete;

    /// Registers for the writer's property changes and gives it the sink, which it may call at once.
    void Subscribe();
    /// Lets go of the writer without calling it, not even to release it. Only destruction may follow.
    void AbandonWriter();

    /// Another one after a successful `LoadLegacyParamsFromFile`.
    Tessaro::IVWriter& Writer() const;
    /// The one given at the start; after a load, the one that is selected on the new writer.
    u32 WriterFileTypeIndex() const;
    bool RenderDeepColor() const;
    u32 CurrentGroup() const;
    void SetCurrentGroup(u32 index);

    /// The tree that the operations below, and the writer's notifications, work on.
    void SetParamContainer(RX::ContainerRef container);

    void MakeDefaultExporterParams();
    /// Answers whether the host must read the tree again.
    bool OneParamChanged(bool exportVideo, bool exportAudio, const std::u16string& identifier, u32 groupIndex);
    void NotifyButton(const std::u16string& identifier, u32 groupIndex);
    /// Upgrades an old set first.
    HostResult PostProcessParams(bool exportVideo, bool exportAudio);

    HostResult LoadLegacyParamsFromFile(exPrivateLoadLegacyParamsFromFileRec& record);
    HostResult CountNativeProfileExtensions(exPrivateCountNativeProfileExtensionsRec& record);
    HostResult GetNativeProfileExtension(exPrivateGetNativeProfileExtensionRec& record);
    RX::ContainerRef LoadSystemPresetParams();

    // For the notification sink.
    void OnWriterPropertiesChanged() noexcept;
    void OnWriterSettingsChanged() noexcept;

private:
    static bool OnEnginePropertiesChanged(u64, u64, Tessaro::IVPropertyChangeList* changes, void* context,
                                          u32 mode) noexcept;

    void ReplaceWriter(const WriterSettings& replacement);
    void SwitchTo(const WriterSettings& settings);

    const ParamContext mContext;
    Tessaro::IVNotificationSink2* const mSink;
    WriterSettings mSettings;
    ParamTreeBuilder mTree;
    ParamChanges mChanges;
    std::optional<WriterSubscription> mSubscription; ///< Last, so that it ends before what it points at.
};

} // namespace ZELWrapper
