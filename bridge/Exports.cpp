/*
 * These are the entry points through which the host makes, uses and releases exporter instances,
 * known to it as opaque handles. A call turns its handle or record into an instance, which thereby
 * becomes the current one, and passes the work on to that instance, its parameters or a query on
 * its context. Calls that work on the parameter tree first renew the host connection and the
 * container. The engine has to be running before an instance can be made, and instances are to be
 * released before `Shutdown`. The current instance and the last export's error code are shared by
 * all calls.
 */
#include "bridge/OutputQueries.h"
#include "bridge/PreviewSettings.h"
#include "bridge/ZELWrapperInstance.h"
#include "params/HostNodes.h"
#include "services/CodecCache.h"
#include "services/Diagnostics.h"
#include "services/WriterCache.h"
#include "summary/SummaryText.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/ZELWrapper.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/ScopeExit.h"
#include "tessaro/support/ScopedService.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

// Not an owner: the host holds the instance until `ReleaseInstance`, which clears this pointer if
// it names the instance being released.
ZELWrapperInstance* sCurrentInstance = nullptr;
// Kept outside the instance, so it can be read without a handle and even when an export found no
// instance to run on.
VRESULT sLastEncoderError = kOK;

/// Makes the host's instance the current one. Null unless there is one and it has a writer to work with.
ZELWrapperInstance* Enter(void* handle)
{
    if (!handle)
        return nullptr;
    // The instance becomes current even if it has no writer and the answer is null. A null handle
    // leaves the current one as it was.
    sCurrentInstance = static_cast<ZELWrapperInstance*>(handle);
    return sCurrentInstance->HasWriter() ? sCurrentInstance : nullptr;
}

template <class Record>
ZELWrapperInstance* EnterRecord(const Record* record)
{
    return record ? Enter(record->instance) : nullptr;
}

/// The same for a call that works on the tree of the record's exporter.
template <class Record>
ExporterParams* EnterParams(const exportStdParms* stdParms, const Record* record)
{
    ZELWrapperInstance* instance = EnterRecord(record);
    if (!instance || !stdParms)
        return nullptr;
    // Connecting comes first, so that the container is asked for on behalf of this record's
    // exporter and not that of an earlier call.
    instance->Connect({*stdParms, record->exporterID});
    instance->Params().SetParamContainer(instance->AcquireParamContainer());
    return &instance->Params();
}

template <class Record>
std::u16string IdentifierOf(const Record& record)
{
    return StringUtils::VUTF8ToUTF16(FieldText(record.identifier));
}

SR::ZELExportModuleInfo Describe(const VFileTypeRecord& type, bool showHidden)
{
    // A hidden type is listed in any case, and the debug switch merely clears its flag. The two
    // indexes are what `MakeInstance` later takes to find the type again.
    SR::ZELExportModuleInfo info{
        .fourCC = type.fourCC,
        .classID = type.classID,
        .hidden = showHidden ? 0 : type.hidden,
        .canExportVideo = type.canExportVideo,
        .canExportAudio = type.canExportAudio,
        .maxAudiences = type.maxAudiences,
        .interfaceVersion = SR::ZELExportModuleInfo::kInterfaceVersion,
        .fileTypeIndex = type.firstIndex,
        .writerFileTypeIndex = type.localIndex,
    };
    SetFieldText(info.name, FieldText(type.name));
    SetFieldText(info.defaultExtension, FieldText(type.defaultExtension));
    return info;
}

} // namespace

void ClearPluginCache()
{
    ClearWriterCache();
    ClearCodecCache();
}

void Initialize()
{
    RunningEngine::Start();
}

void Shutdown()
{
    // This only leaves a trace; the engine is stopped regardless.
    if (sCurrentInstance)
        Trace("The static ZELWrapperInstance is not NULL. All the IExporter objects are not released. "
              "This could result in a crash.");
    RunningEngine::Stop();
}

void* GetTranscoderInstance()
{
    const RunningEngine running = RunningEngine::Current();
    // The cast fixes which interface the untyped pointer stands for. A caller must convert it back
    // to `IVTranscoderEngine` and to no other type.
    return running.IsRunning() ? static_cast<IVTranscoderEngine*>(&running.Engine()) : nullptr;
}

void GetWriterList(std::vector<SR::ZELExportModuleInfo>& writers)
{
    const RunningEngine running = RunningEngine::Current();
    // Without an engine the caller's list keeps what it held, since it is cleared only further
    // down.
    if (!running.IsRunning())
        return;
    const bool showHidden = GetDebugSwitch("ZEL.zelwrapper.donothide", false);
    writers.clear();
    for (const VFileTypeRecord& type : running.Engine().GetFileTypeRecords())
        writers.push_back(Describe(type, showHidden));
}

void MakeInstance(exportStdParms* stdParms, u32 exporterID, i32, i32 fileTypeIndex, i32 writerFileTypeIndex,
                  void** instance)
{
    if (!instance)
        return;
    *instance = nullptr;
    const RunningEngine running = RunningEngine::Current();
    if (!stdParms || !running.IsRunning())
        return;

    // Owned here until `Init` is through. If that throws, the instance is destroyed, the host's
    // handle stays null and the current instance is unchanged.
    auto made = std::make_unique<ZELWrapperInstance>(running, HostConnection{*stdParms, exporterID});
    made->Init(static_cast<u32>(fileTypeIndex), static_cast<u32>(writerFileTypeIndex));
    *instance = sCurrentInstance = made.release();
}

void ReleaseInstance(void* instance)
{
    // The instance is destroyed at the end of the function, after the current pointer has been
    // cleared. A null handle does nothing.
    const std::unique_ptr<ZELWrapperInstance> released(static_cast<ZELWrapperInstance*>(instance));
    if (sCurrentInstance == released.get())
        sCurrentInstance = nullptr;
}

RX::ContainerRef GetSystemPresetParams(exportStdParms* stdParms, u32 exporterID, i32 unused, i32 fileTypeIndex,
                                       i32 writerFileTypeIndex)
{
    // The presets are loaded through an instance that lives for this call only. Making it also
    // makes it current, so after its release no instance is current until another call enters one.
    void* temporary = nullptr;
    MakeInstance(stdParms, exporterID, unused, fileTypeIndex, writerFileTypeIndex, &temporary);
    // Runs after the returned reference has been built, and also when loading throws.
    const ScopeExit release([&] { ReleaseInstance(temporary); });
    ZELWrapperInstance* instance = Enter(temporary);
    return instance ? instance->Params().LoadSystemPresetParams() : nullptr;
}

void MakeDefaultExporterParams(exportStdParms* stdParms, exGenerateDefaultParamRec* record)
{
    if (ExporterParams* params = EnterParams(stdParms, record))
        params->MakeDefaultExporterParams();
}

HostResult OneParamChanged(exportStdParms* stdParms, exParamChangedRec* record)
{
    // If the tree cannot be reached, `treeChanged` keeps the host's value and the answer is still
    // 0.
    if (ExporterParams* params = EnterParams(stdParms, record)) {
        record->treeChanged =
            params->OneParamChanged(record->exportVideo != 0, record->exportAudio != 0, IdentifierOf(*record),
                                    static_cast<u32>(record->multiGroupIndex));
    }
    return kHostOK;
}

HostResult PostProcessParams(exportStdParms* stdParms, exPostProcessParamsRec* record)
{
    ExporterParams* params = EnterParams(stdParms, record);
    return params ? params->PostProcessParams(record->exportVideo != 0, record->exportAudio != 0) : kHostFailed;
}

HostResult NotifyButton(exportStdParms* stdParms, exParamButtonRec* record)
{
    if (ExporterParams* params = EnterParams(stdParms, record))
        params->NotifyButton(IdentifierOf(*record), static_cast<u32>(record->multiGroupIndex));
    return kHostOK;
}

HostResult LoadLegacyParamsFromFile(exportStdParms* stdParms, exPrivateLoadLegacyParamsFromFileRec* record)
{
    ExporterParams* params = EnterParams(stdParms, record);
    if (!params)
        return kHostFailed;
    // Nothing is read from a host that could not show what a loaded file holds.
    const ParamHelper helper;
    return params->LoadLegacyParamsFromFile(*record);
}

HostResult CountNativeProfileExtensions(exPrivateCountNativeProfileExtensionsRec* record)
{
    // There are no `stdParms` in this call, so neither the connection nor the container is
    // renewed, and the parameters work with what the instance already has. With no instance this
    // answers unsupported, while `GetNativeProfileExtension` answers failed.
    ZELWrapperInstance* instance = EnterRecord(record);
    return instance ? instance->Params().CountNativeProfileExtensions(*record) : kHostUnsupported;
}

HostResult GetNativeProfileExtension(exPrivateGetNativeProfileExtensionRec* record)
{
    ZELWrapperInstance* instance = EnterRecord(record);
    return instance ? instance->Params().GetNativeProfileExtension(*record) : kHostFailed;
}

HostResult GenerateSummary(exportStdParms*, exParamSummaryRec* record)
{
    if (ZELWrapperInstance* instance = EnterRecord(record)) {
        // An empty line leaves the host's field as it was. The cut keeps one unit free for the
        // terminator, so a field of 256 takes at most 255.
        const auto show = [](auto& field, const std::u16string& line) {
            if (!line.empty())
                SetFieldText(field, CutWithoutSplitting(line, std::size(field) - 1));
        };
        const BriefSummary summary = instance->GenerateSummary();
        show(record->videoSummary, summary.video);
        show(record->audioSummary, summary.audio);
        show(record->bitrateSummary, summary.bitrate);
    }
    return kHostOK;
}

HostResult QueryOutputExtension(void* handle, std::u16string& extension)
{
    ZELWrapperInstance* instance = Enter(handle);
    // The context as first argument selects another overload, so this is no recursion;
    // `QueryOutputFileList` and `ValidateOutputSettings` do the same.
    return instance ? QueryOutputExtension(instance->Context(), extension) : kHostFailed;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the signature is the contract.
HostResult QueryOutputFileList(void* handle, std::u16string outputPath, std::vector<std::u16string>& files)
{
    ZELWrapperInstance* instance = Enter(handle);
    return instance ? QueryOutputFileList(instance->Context(), outputPath, files) : kHostFailed;
}

HostResult QueryPreviewSettings(exQueryOutputSettingsRec* record)
{
    ZELWrapperInstance* instance = EnterRecord(record);
    return instance ? QueryPreviewSettings(instance->Context(), instance->Source(), *record) : kHostUnsupported;
}

HostResult ValidateOutputSettings(exValidateOutputSettingsRec* record)
{
    ZELWrapperInstance* instance = EnterRecord(record);
    return instance ? ValidateOutputSettings(instance->Context()) : kHostUnsupported;
}

HostResult ExportFromWriter(exportStdParms* stdParms, u32 exporterID, i32 markersID, void* handle, i32,
                            i32 exportVideo, i32 exportAudio, HostTicks start, HostTicks end, u32 fileObject,
                            i32 exportOption, bool renderLevelFlag)
{
    // Fetched ahead of the checks because a refused export is explained by it: without an engine
    // the code says so, otherwise it says that no writer was found.
    const RunningEngine running = RunningEngine::Current();
    ZELWrapperInstance* instance = Enter(handle);
    if (!instance || !stdParms) {
        sLastEncoderError = running.IsRunning() ? kErrWriterNotFound : kErrEngineNotInitialized;
        return kHostInternalError;
    }

    HostResult result = kHostInternalError; // stands if the run throws
    sLastEncoderError = kOK;
    Guarded([&] {
        // Not called here, only held until the run has ended.
        const ScopedService<IVErrorManager> errorManager(&running.Services());
        // The run borrows the instance's host connection, so it has to be renewed for this call
        // before the run starts.
        instance->Connect({*stdParms, exporterID});
        result = instance->ExportFromWriter({.video = exportVideo != 0,
                                             .audio = exportAudio != 0,
                                             .start = start,
                                             .end = end,
                                             .fileObject = fileObject,
                                             .markersID = markersID,
                                             .exportOption = static_cast<u32>(exportOption),
                                             .renderLevelFlag = renderLevelFlag});
    });
    // Read after the guarded block, so that a run that threw leaves its code as well. The host
    // gets its own result as the answer and fetches this engine code through
    // `GetLastEncoderErrorVRESULT`.
    sLastEncoderError = instance->GetLastErrorVRESULT();
    return result;
}

VRESULT GetLastEncoderErrorVRESULT()
{
    return sLastEncoderError;
}

} // namespace ZELWrapper
