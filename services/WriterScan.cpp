/*
 * Finds out which file types the writer libraries of a folder offer. For each admitted library, a
 * temporary writer object is created and its file types are selected in turn, announced, described
 * and filtered by the folder's rules. The descriptions are plain values that outlast the writer,
 * which is released when `ListFileTypes` returns. An exception from a writer ends the whole scan,
 * not just the work on its library.
 */
#include "services/WriterScan.h"

#include "platform/framework/Localizer.h"
#include "platform/framework/Messages.h"
#include "services/Diagnostics.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/Capabilities.h"
#include "tessaro/support/Lookup.h"

namespace Tessaro {
namespace {

void GetWriterExportStreams(IVWriter& writer, VFileTypeRecord& type)
{
    type.canExportVideo = CanExport(writer, kVideoStream);
    type.canExportAudio = CanExport(writer, kAudioStream);
}

u32 GetWriterMaxAudiences(IVWriter& writer)
{
    std::vector<u8> answer;
    if (const auto parameters = ParametersOf(writer)) {
        // The length passed on is rounded down to a multiple of 4, so for a buffer of 10 bytes the
        // writer is told 8.
        AskBytes(answer, [&](u8* data, u32* size) {
            // The answer is taken in whole words, of which the first is the count.
            if (data)
                *size -= *size % sizeof(u32);
            return parameters->GetParameterValue(IVWriterParameters::kMaxAudiences, 0, data, size);
        });
    }
    // One audience is assumed when no count can be read, which includes a writer without
    // parameters.
    return ReadAs<u32>(answer).value_or(1);
}

void AnnounceFileType(const std::u16string& name, VRESULT creationResult)
{
    // A writer that is only partly available is still announced in the status text, but is not
    // traced as loaded.
    if (creationResult == kOK)
        Trace("Writer loaded successfully: " + StringUtils::VUTF16ToUTF8(name));
    const KSB::SetStatusTextMessage status(Localize("$$$/Kinetra/Strata/Plugin/Loading=Loading") + u' ' + name);
    KSB::StationUtils::PostMessageToUIThread(KSB::kStation_AboutDialog, status);
}

VFileTypeRecord DescribeSelectedType(IVWriter& writer, u32 index, std::u16string_view name)
{
    VFileTypeRecord type{.classID = kWriterClassID, .localIndex = index};
    SetFieldText(type.name, name);
    SetFieldText(type.defaultExtension, TextOf(&writer, &IVWriter::GetDefaultExtension, index));
    GetWriterExportStreams(writer, type);
    type.hidden = IsHiddenInUI(writer);
    type.maxAudiences = GetWriterMaxAudiences(writer);
    writer.GetFourCC(index, &type.fourCC);
    return type;
}

std::vector<VFileTypeRecord> ListFileTypes(VCreateWriterProc create, PluginFolder& folder,
                                           IVServicesManager& services)
{
    VInterfacePtr<IVUnknown> object;
    const VRESULT creationResult = create(object.Put(), &services);
    // Partial availability is the one warning that is accepted. With any other result but `kOK`,
    // the library contributes no types.
    if (!IsOneOf(creationResult, kOK, kWarnWriterPartlyAvailable))
        return {};

    std::vector<VFileTypeRecord> types;
    const auto writer = Query<IVWriter>(object);
    // `writer` is null if the object lacks the interface. The count is then 0, so the loop below
    // does not dereference it.
    const u32 count = ValueOr(0, writer, &IVWriter::GetFileTypeCount);
    for (u32 index = 0; index < count; ++index) {
        // Selecting must come first: the questions about export, hiding and audiences take no
        // index and are answered for the selected type.
        writer->SelectFileType(index);
        const std::u16string name = TextOf(writer, &IVWriter::GetFileTypeName, index);
        AnnounceFileType(name, creationResult);
        const VFileTypeRecord type = DescribeSelectedType(*writer, index, name);
        // A refused type has already been announced and described. It keeps its number, so
        // refusing the second of three leaves local indexes 0 and 2.
        if (folder.AdmitFormat(name))
            types.push_back(type);
    }
    return types;
}

} // namespace

std::vector<VWriterRecord> ScanWriters(PluginFolder& folder, IVServicesManager& services,
                                       LoadedLibraries& libraries)
{
    std::vector<VWriterRecord> writers;
    for (const std::u16string& path : folder.AdmitLibraries()) {
        const auto create = libraries.Enter<VCreateWriterProc>(path, kCreatePushWriterEntry);
        if (!create)
            continue;
        // `capabilities` is not set here, so a scanned record has 0.
        if (auto types = ListFileTypes(create, folder, services); !types.empty())
            writers.push_back({.libraryPath = path, .fileTypes = std::move(types)});
    }
    return writers;
}

} // namespace Tessaro
