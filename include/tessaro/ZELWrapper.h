// The exporter bridge: all that a host calls. Call from one thread, the exporter thread.
//
// An export is `MakeInstance`, any of the parameter and query calls, `ExportFromWriter`, `ReleaseInstance`.
// A call without an instance, with an instance that has no writer, or outside `Initialize` and `Shutdown`
// gives its failure answer, or does nothing where it has none. Except from `ExportFromWriter`, an exception of
// the engine (`ZEL::ZELVRException`, support/Exceptions.h) or of the host framework travels out to the host.
//
// docs/embedding.md says more: what decides an export's format, where the application files go, which thread is
// which, what a host sees of discovery, and which events a failed export sends.
#pragma once

#include "tessaro/Results.h"
#include "tessaro/host/ParamTree.h"
#include "tessaro/host/Records.h"

namespace ZELWrapper {

// Before `Initialize`, which discovers the plug-ins. A black list's entries are case-sensitive substrings: of
// library paths, and of file-type and codec format names.

/// Keeps this host's plug-in caches apart from those of other hosts, which may use other plug-in folders: pass
/// a fixed name of your own, such as the host's. It becomes one level of the caches' registry path, so it holds
/// no backslash; empty, the default, adds none.
TESSARO_API void SetPluginCacheKey(const std::u16string& key);
TESSARO_API void ClearPluginCache();
TESSARO_API void AddPluginsToBlacklist(const std::vector<std::u16string>& entries);
TESSARO_API void AddPluginFormatsToBlacklist(const std::vector<std::u16string>& entries);

// Once per process.

/// Discovers the plug-ins. A writer folder that is empty or holds no writer gives no file type, and so an empty
/// `GetWriterList`; a file there that cannot be loaded also writes the loader's reason on stderr, when the
/// folder is scanned and not when its cached result is used. Processes may share one writer folder and one
/// plug-in cache, also when they start together and none finds a cache yet.
TESSARO_API void Initialize();
/// Release every instance first: one that is released later leaks its writer. The engine itself stops once the
/// host holds neither it nor a pipeline.
TESSARO_API void Shutdown();
/// The `IVTranscoderEngine`, borrowed; null when it is not running.
TESSARO_API void* GetTranscoderInstance();
/// Leaves `writers` alone when the engine is not running.
TESSARO_API void GetWriterList(std::vector<SR::ZELExportModuleInfo>& writers);

// Instances. The two indexes come from `GetWriterList`.

/// Hands out an instance even when its writer cannot be made; null when the engine is not running.
TESSARO_API void MakeInstance(exportStdParms* stdParms, u32 exporterID, i32 unused, i32 fileTypeIndex,
                              i32 writerFileTypeIndex, void** instance);
TESSARO_API void ReleaseInstance(void* instance);

// Parameters. The tree is the one in the host's container for the record's exporter id.

/// A new tree with one multi-group for each item that the writer has on offer.
TESSARO_API RX::ContainerRef GetSystemPresetParams(exportStdParms* stdParms, u32 exporterID, i32 unused,
                                                   i32 fileTypeIndex, i32 writerFileTypeIndex);
TESSARO_API void MakeDefaultExporterParams(exportStdParms* stdParms, exGenerateDefaultParamRec* record);
/// Always 0. A value that the writer refuses is reported as an event, and the tree shows the old one again.
TESSARO_API HostResult OneParamChanged(exportStdParms* stdParms, exParamChangedRec* record);
/// Applies the whole tree to the writer: 0, `kHostIncompatiblePreset`, or the writer's `VRESULT`.
TESSARO_API HostResult PostProcessParams(exportStdParms* stdParms, exPostProcessParamsRec* record);
TESSARO_API HostResult NotifyButton(exportStdParms* stdParms, exParamButtonRec* record);
/// Loads an engine preset or a native profile. A failure leaves the writer and the tree as they were; a file
/// that cannot be opened throws, and so does a host that offers no parameter helper, before anything is read.
TESSARO_API HostResult LoadLegacyParamsFromFile(exportStdParms* stdParms,
                                                exPrivateLoadLegacyParamsFromFileRec* record);
TESSARO_API HostResult CountNativeProfileExtensions(exPrivateCountNativeProfileExtensionsRec* record);
TESSARO_API HostResult GetNativeProfileExtension(exPrivateGetNativeProfileExtensionRec* record);
/// Always 0. A line without a text leaves its field alone; a longer one than its field holds ends before the
/// first character that does not fit whole.
TESSARO_API HostResult GenerateSummary(exportStdParms* stdParms, exParamSummaryRec* record);

// Queries.

TESSARO_API HostResult QueryOutputExtension(void* instance, std::u16string& extension);
/// Appends the files that an export to `outputPath` would write.
TESSARO_API HostResult QueryOutputFileList(void* instance, std::u16string outputPath,
                                           std::vector<std::u16string>& files);
/// Fills in what an export would produce of the wanted streams, without running one. The instance first
/// acquires the host's time and export information suites, and keeps them as its writers' hints do.
TESSARO_API HostResult QueryPreviewSettings(exQueryOutputSettingsRec* record);
/// `kHostUnsupported` when there is nothing to object to, `kHostErrorReported` otherwise.
TESSARO_API HostResult ValidateOutputSettings(exValidateOutputSettingsRec* record);

// The export.

/// Exports the sequence from `start` to `end` and returns when no render is in flight any more.
/// Answers 0 only when every pass was written and ended well. Otherwise: `kHostNoOutputPath`,
/// `kHostErrorReported`, `kHostFrameUnavailable`, `kHostInternalError` (a failed render, or an exception), or
/// the answer with which the progress suite ended it. `exportOption` reaches a writer that takes an export
/// option as its 32 bits, unchanged. Another instance's export may run from inside this one's progress
/// callback, on the same thread; this one goes on once it has returned.
TESSARO_API HostResult ExportFromWriter(exportStdParms* stdParms, u32 exporterID, i32 markersID, void* instance,
                                        i32 unused, i32 exportVideo, i32 exportAudio, HostTicks start,
                                        HostTicks end, u32 fileObject, i32 exportOption, bool renderLevelFlag);
/// The engine's or the writer's code behind the last export's failure; 0 when there was none. When the export
/// answered `kHostErrorReported`, the host's error suite has been sent one `kHostEventWarning` with the error
/// manager's text for this code (`IVErrorManager::GetErrorString` gives it again); an export of zero duration
/// sends `kHostEventError` instead, and leaves 0 here.
TESSARO_API Tessaro::VRESULT GetLastEncoderErrorVRESULT();

} // namespace ZELWrapper
