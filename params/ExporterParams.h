#pragma once

#include "tessaro/Engine.h"
#include "tessaro/NotificationSink.h"
#include "tessaro/Writer.h"
#include "tessaro/host/ParamTree.h"
#include "tessaro/support/HostConnection.h"
#include "tessaro/support/InterfacePtr.h"

#include <functional>

namespace ZELWrapper {

/// What the parameter code is handed by its exporter instance, which outlives it.
struct ParamContext {
    const HostConnection& host;
    Tessaro::IVTranscoderEngine6& engine;
    Tessaro::IVServicesManager& services;
    /// Sends the host an event with the code's message.
    std::function<void(Tessaro::VRESULT)> reportEngineError;
};

/// One exporter's writer, kept in step with the host's parameter tree. Exporter thread only.
class ExporterParams {
public:
    /// Sets `writer` up for the file type that is selected on it: adds the streams that the type can hold, and
    /// registers for its property changes and with `sink`. Throws the writer's failure.
    ExporterParams(ParamContext context, Tessaro::VInterfacePtr<Tessaro::IVWriter> writer,
                   Tessaro::IVNotificationSink2* sink);
    ~ExporterParams();

    /// Another one after a successful `LoadLegacyParamsFromFile`.
    Tessaro::IVWriter& Writer() const;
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
    void OnWriterPropertiesChanged();
    void OnWriterSettingsChanged();
};

} // namespace ZELWrapper
