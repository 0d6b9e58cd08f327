/*
 * Wraps the writer's interfaces in small questions that give plain values. The vault and codec
 * queries form a chain from the writer to its parameters, a stream, the current codec and its
 * properties, where a null at one step is handed on to the next. The yes-or-no questions go
 * through `GetInfo`, and their callers differ in whether a failure is thrown, ignored or reported.
 */
#include "services/WriterQueries.h"

#include "tessaro/WriterExtensions.h"
#include "tessaro/support/Capabilities.h"

namespace Tessaro {
namespace {

/// The first byte of a yes-or-no answer, asked for as a size query and then into a buffer of that size. Unlike
/// `AskInfo`, this goes on after a warning: only a failure of the size query leaves the answer unasked.
struct YesOrNo {
    VRESULT sizeQuery = kOK;
    VRESULT answer = kOK;
    bool yes = false;
};

YesOrNo AskYesOrNo(IVWriter& writer, u32 id)
{
    YesOrNo reply;
    u32 size = 0;
    reply.sizeQuery = writer.GetInfo(id, nullptr, nullptr, &size, nullptr, nullptr);
    // A size of 0 counts as "no" without a failure: both results are then successes, and
    // `CanExport` returns false instead of throwing.
    if (Failed(reply.sizeQuery) || size == 0)
        return reply;
    // The buffer starts zeroed, so a writer that leaves it untouched has said "no". Just the first
    // byte is looked at: 1, 0, 0, 0 means yes and 0, 1, 0, 0 means no.
    std::vector<u8> bytes(size);
    reply.answer = writer.GetInfo(id, nullptr, bytes.data(), &size, nullptr, nullptr);
    reply.yes = bytes.front() != 0;
    return reply;
}

} // namespace

u32 SelectedFourCC(IVWriter& writer)
{
    u32 index = 0;
    // The comparison is with `kOK` itself, so a mere warning about the selection also gives 0.
    return writer.GetSelectedFileType(&index) == kOK ? ValueOr(0, &writer, &IVWriter::GetFourCC, index) : 0;
}

std::u16string SelectedFileTypeName(IVWriter& writer)
{
    u32 index = 0;
    return writer.GetSelectedFileType(&index) == kOK ? TextOf(&writer, &IVWriter::GetFileTypeName, index) : u"";
}

VInterfacePtr<IVWriterParameters> ParametersOf(IVWriter& writer)
{
    return Fetch(&writer, &IVWriter::GetParameters);
}

VInterfacePtr<IVWriterStream> StreamOf(IVWriter& writer, u32 streamKind)
{
    return Fetch(ParametersOf(writer), &IVWriterParameters::GetStream, streamKind);
}

VInterfacePtr<IVWriterCodec> CurrentCodecOf(IVWriter& writer, u32 streamKind)
{
    return Fetch(StreamOf(writer, streamKind), &IVWriterStream::GetCurrentCodec);
}

VInterfacePtr<IVPropertyVault> MediaVaultOf(IVWriter& writer, u32 streamKind)
{
    return Fetch(StreamOf(writer, streamKind), &IVWriterStream::GetMediaProperties);
}

VInterfacePtr<IVPropertyVault> CodecVaultOf(IVWriter& writer, u32 streamKind)
{
    return Fetch(CurrentCodecOf(writer, streamKind), &IVWriterCodec::GetProperties);
}

std::optional<std::u16string> MuxerTitleOf(IVWriterParameters* parameters)
{
    return TextIfGiven(parameters, &IVWriterParameters::GetParameterValue, IVWriterParameters::kMuxerTitle, 0);
}

std::vector<std::u16string> OutputFileNames(IVUnknown& writer)
{
    std::vector<std::u16string> names;
    const auto files = Query<IVWriterOutputFiles>(&writer);
    const u32 count = ValueOr(0, files, &IVWriterOutputFiles::GetFileCount);
    for (u32 index = 0; index < count; ++index) {
        // Leaving out a nameless file moves the later ones up. With three files of which the
        // second has no name, the third is at position 1, so positions here are not the writer's
        // file indexes.
        if (auto name = TextOf(files, &IVWriterOutputFiles::GetFileName, index); !name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

bool CanExport(IVWriter& writer, u32 streamKind)
{
    const u32 id = streamKind == kVideoStream ? kInfoCanExportVideo : kInfoCanExportAudio;
    const YesOrNo reply = AskYesOrNo(writer, id);
    // The size query comes first because its failure leaves `answer` at `kOK`, and its own code is
    // the one to throw.
    for (const VRESULT result : {reply.sizeQuery, reply.answer})
        Require(Succeeded(result), result);
    return reply.yes;
}

bool IsHiddenInUI(IVWriter& writer)
{
    return AskYesOrNo(writer, kInfoHiddenInUI).yes;
}

bool IsStreamInPass(IVWriter& writer, u32 streamKind, u32 pass, VRESULT* result)
{
    const u32 id = streamKind == kVideoStream ? kInfoPassTakesVideo : kInfoPassTakesAudio;
    u8 answer = 0;
    u32 size = sizeof answer;
    // The one-byte buffer is passed straight away, without a size query. It starts at 0, so a call
    // that writes nothing reads as "no", and `result` is how a caller can tell that from a real
    // answer.
    Store(result, writer.GetInfo(id, &pass, &answer, &size, nullptr, nullptr));
    return answer != 0;
}

} // namespace Tessaro
