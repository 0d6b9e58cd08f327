/*
 * Drives one instance of the library's exporter through `ZELWrapper`. A typical call gets a zeroed
 * record from `BeginCall`, fills in its inputs, hands it over and turns what the library wrote
 * into a plain result. Before a library call that concerns an instance or its parameters, the
 * state is made current, so that events, which carry no id, reach this exporter's listener. The
 * library reaches back through the suites by the state's id, so the state is made before the
 * instance and outlives it.
 */
#include "platform/host/Exporter.h"

#include "tessaro/Engine.h"
#include "tessaro/ZELWrapper.h"
#include "tessaro/support/SizeQuery.h"

#include <stdexcept>

namespace Host {
namespace {

using namespace Tessaro;

/// For an argument of the library's that it does not read.
constexpr i32 kUnused = 0;

// The record must come zeroed from `BeginCall`: `copy` writes no terminator, and the zeros that
// follow the identifier end it. The identifier therefore has to be shorter in UTF-8 bytes than the
// field.
template <class Record>
void SetParameter(Record& record, std::u16string_view identifier, u32 multiGroup)
{
    StringUtils::VUTF16ToUTF8(identifier).copy(record.identifier, sizeof record.identifier);
    record.multiGroupIndex = static_cast<i32>(multiGroup);
}

template <class Record>
void SetStreamFlags(Record& record, Streams streams)
{
    record.exportVideo = streams.video;
    record.exportAudio = streams.audio;
}

// Takes the answer by reference and moves from it in the body, after the library call among the
// arguments has run. The order in which the arguments are evaluated thus does not matter.
template <class T>
std::optional<T> IfOK(HostResult result, T& answer)
{
    return result == kHostOK ? std::optional(std::move(answer)) : std::nullopt;
}

} // namespace

RunningLibrary::RunningLibrary()
{
    ::Initialize();
    // The wrapper starts after the engine and, in the destructor, stops before it.
    ZELWrapper::Initialize();
}

RunningLibrary::~RunningLibrary()
{
    ZELWrapper::Shutdown();
    ::Terminate();
}

std::vector<FileType> RunningLibrary::FileTypes() const
{
    std::vector<FileType> fileTypes;
    ZELWrapper::GetWriterList(fileTypes);
    return fileTypes;
}

// The result is a copy, so it outlives the list, which is asked for anew on each call. The first
// of several equal names wins.
std::optional<FileType> RunningLibrary::FindFileType(std::u16string_view name) const
{
    for (const FileType& fileType : FileTypes()) {
        if (FieldText(fileType.name) == name)
            return fileType;
    }
    return std::nullopt;
}

Exporter::Exporter(const FileType& fileType, Sequence& sequence, Listener& listener, exportStdParms stdParms,
                   u32 renderThreads)
    : mState(sequence, listener, renderThreads), mFileType(fileType),
      mStdParms(stdParms), mStreams{fileType.canExportVideo != 0, fileType.canExportAudio != 0}
{
    // `mState` is declared first, so its id is already registered when the library asks for it
    // here. If this throws, `~Exporter` does not run, but the state is still destroyed and leaves
    // the list.
    ZELWrapper::MakeInstance(&mStdParms, mState.ID(), kUnused, static_cast<i32>(mFileType.fileTypeIndex),
                             static_cast<i32>(mFileType.writerFileTypeIndex), &mInstance);
}

Exporter::~Exporter()
{
    // No render may be delivered to an instance that has been released.
    mState.FinishRenders();
    // `mState` is destroyed after this body, so the library can still look up the id while it
    // releases the instance.
    ZELWrapper::ReleaseInstance(mInstance);
}

template <class Record>
Record Exporter::BeginCall()
{
    mState.MakeCurrent();
    Record record{};
    record.instance = mInstance;
    // Some records have no such field; for them the instance alone names the exporter.
    if constexpr (requires { record.exporterID; })
        record.exporterID = mState.ID();
    return record;
}

void Exporter::MakeDefaultParams()
{
    auto record = BeginCall<exGenerateDefaultParamRec>();
    ZELWrapper::MakeDefaultExporterParams(&mStdParms, &record);
}

bool Exporter::Change(std::u16string_view identifier, Value value, u32 multiGroup)
{
    Param& param = Params().At(identifier, multiGroup);
    // Compares the kind of value, not its size: an `i64` of 5 is refused for a `kInt` parameter.
    // The test comes before the assignment, so a refused edit leaves the tree as it was.
    if (value.index() != ZeroOf(param.type).index())
        throw std::invalid_argument(StringUtils::VUTF16ToUTF8(identifier) + " takes another type of value");
    param.value = std::move(value);
    // The library may rebuild the tree in this call, so `param` must not be used after it.
    return NotifyChanged(identifier, multiGroup);
}

bool Exporter::NotifyChanged(std::u16string_view identifier, u32 multiGroup)
{
    auto record = BeginCall<exParamChangedRec>();
    SetParameter(record, identifier, multiGroup);
    SetStreamFlags(record, mStreams);
    ZELWrapper::OneParamChanged(&mStdParms, &record);
    return record.treeChanged != 0;
}

HostResult Exporter::PressButton(std::u16string_view identifier, u32 multiGroup)
{
    auto record = BeginCall<exParamButtonRec>();
    SetParameter(record, identifier, multiGroup);
    return ZELWrapper::NotifyButton(&mStdParms, &record);
}

HostResult Exporter::PostProcess()
{
    auto record = BeginCall<exPostProcessParamsRec>();
    SetStreamFlags(record, mStreams);
    return ZELWrapper::PostProcessParams(&mStdParms, &record);
}

LoadedPreset Exporter::LoadPreset(const std::u16string& path)
{
    auto record = BeginCall<exPrivateLoadLegacyParamsFromFileRec>();
    record.path = path.c_str();
    const HostResult result = ZELWrapper::LoadLegacyParamsFromFile(&mStdParms, &record);
    // The streams found in the preset are only reported; `mStreams` stays as it is until the
    // caller passes them to `SetStreams`.
    return {result, {record.hasVideo != 0, record.hasAudio != 0}};
}

std::optional<std::vector<std::u16string>> Exporter::NativeProfileExtensions()
{
    auto counting = BeginCall<exPrivateCountNativeProfileExtensionsRec>();
    if (ZELWrapper::CountNativeProfileExtensions(&counting) != kHostOK)
        return std::nullopt;

    std::vector<std::u16string> extensions(counting.count);
    auto record = BeginCall<exPrivateGetNativeProfileExtensionRec>();
    const auto ask = [&](char16_t* buffer, u32* length) {
        record.buffer = buffer;
        const HostResult result = ZELWrapper::GetNativeProfileExtension(&record);
        *length = record.length;
        return static_cast<VRESULT>(result);
    };
    // `record.index` is both the loop counter and the number the library is asked for, starting at
    // 0 in the zeroed record. With a count of 0 the answer is an empty list, not nothing.
    for (; record.index < extensions.size(); ++record.index) {
        if (AskText(extensions[record.index], ask) != kOK)
            return std::nullopt;
    }
    return extensions;
}

KSB::InterfaceRef<ParamTree> Exporter::SystemPresetParams()
{
    mState.MakeCurrent();
    const RX::ContainerRef container = ZELWrapper::GetSystemPresetParams(
        &mStdParms, mState.ID(), kUnused, static_cast<i32>(mFileType.fileTypeIndex),
        static_cast<i32>(mFileType.writerFileTypeIndex));
    // `container` gives up its reference on return, so the tree needs one of its own. Without a
    // container the result is null.
    return KSB::InterfaceRef<ParamTree>::Retain(container ? &ParamTree::Of(container) : nullptr);
}

Summary Exporter::Summarize()
{
    auto record = BeginCall<exParamSummaryRec>();
    ZELWrapper::GenerateSummary(&mStdParms, &record);
    return {std::u16string(FieldText(record.videoSummary)), std::u16string(FieldText(record.audioSummary)),
            std::u16string(FieldText(record.bitrateSummary))};
}

std::optional<std::u16string> Exporter::OutputExtension()
{
    mState.MakeCurrent();
    std::u16string extension;
    return IfOK(ZELWrapper::QueryOutputExtension(mInstance, extension), extension);
}

std::optional<std::vector<std::u16string>> Exporter::OutputFiles(const std::u16string& path)
{
    mState.MakeCurrent();
    // The path stays set after the call, and the suites go on giving it until another is set.
    mState.SetOutputPath(path);
    std::vector<std::u16string> files;
    return IfOK(ZELWrapper::QueryOutputFileList(mInstance, path, files), files);
}

std::optional<exQueryOutputSettingsRec> Exporter::PreviewSettings(u32 multiGroup)
{
    auto record = BeginCall<exQueryOutputSettingsRec>();
    record.multiGroupIndex = multiGroup;
    record.wantVideo = mStreams.video;
    record.wantAudio = mStreams.audio;
    return IfOK(ZELWrapper::QueryPreviewSettings(&record), record);
}

HostResult Exporter::Validate()
{
    auto record = BeginCall<exValidateOutputSettingsRec>();
    return ZELWrapper::ValidateOutputSettings(&record);
}

HostResult Exporter::Export(const std::u16string& path, const ExportOptions& options)
{
    mState.MakeCurrent();
    mState.SetOutputPath(path);
    const u32 id = mState.ID();
    // Only an absent end takes the sequence's duration; an explicit 0 is passed on as 0.
    const HostTicks end = options.end.value_or(mState.GetSequence().Format().duration);
    // One id is passed three times, since the suites find the state by it whether it arrives as
    // exporter, markers or file object.
    return ZELWrapper::ExportFromWriter(&mStdParms, id, static_cast<i32>(id), mInstance, kUnused,
                                        mStreams.video, mStreams.audio, options.start, end, id,
                                        options.writerOption, options.maximumQuality);
}

} // namespace Host
