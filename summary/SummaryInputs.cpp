/*
 * Collects from a writer, its parameters and one chosen group what a summary line can show, so
 * that wording needs few further calls to the writer. GatherSummaryInputs settles the group first,
 * because the target's data and both streams' codecs depend on it. The codec vault and the codec
 * name go through the same choice between group and writer, and so describe the same codec.
 */
#include "summary/SummaryInputs.h"

#include "platform/framework/Localizer.h"
#include "services/WriterQueries.h"
#include "tessaro/MediaFormats.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr char kDefaultMuxerText[] = "$$$/ZELSettingsUI/MuxerPaneTitle=Multiplexer";

/// For the questions whose answer is one byte. A failure is a no.
template <class Object, class Getter>
bool AnswersYes(Object& object, Getter getter, u32 id)
{
    u8 answer = 0;
    u32 size = sizeof answer;
    // The byte counts only when the call succeeded, so whatever a failing call left in it is
    // ignored.
    return (object.*getter)(id, 0, &answer, &size) == kOK && answer != 0;
}

bool GroupOverridesCodec(u32 streamKind, IVWriterGroup* group)
{
    const u32 id = streamKind == kVideoStream ? IVWriterGroup::kInfoOverridesVideoCodec
                                              : IVWriterGroup::kInfoOverridesAudioCodec;
    // The null test comes first because the group is dereferenced here; no group means no
    // override.
    return group && AnswersYes(*group, &IVWriterGroup::GetInfo, id);
}

VInterfacePtr<IVWriterCodec> GetStreamCurrentCodec(IVWriter& writer, u32 streamKind, IVWriterGroup* group)
{
    // Once the group says that it overrides, its answer is final: if it then gives no codec, the
    // writer's own is not used instead.
    if (GroupOverridesCodec(streamKind, group))
        return Fetch(group, &IVWriterGroup::GetCodec, streamKind);
    return CurrentCodecOf(writer, streamKind);
}

VaultPtr GetStreamCodecVault(IVWriter& writer, u32 streamKind, IVWriterGroup* group)
{
    return Fetch(GetStreamCurrentCodec(writer, streamKind, group), &IVWriterCodec::GetProperties);
}

std::u16string GetStreamCodecName(IVWriter& writer, u32 streamKind, IVWriterGroup* group)
{
    return TextOf(GetStreamCurrentCodec(writer, streamKind, group), &IVWriterCodec::GetName);
}

u32 GroupCount(IVWriterParameters& parameters)
{
    const bool hasGroups =
        AnswersYes(parameters, &IVWriterParameters::GetParameterValue, IVWriterParameters::kHasGroups);
    // A count is asked for only when the parameters say that there are groups. The 0 otherwise
    // makes every group index out of range in GatherSummaryInputs.
    return hasGroups ? ValueOr(0, &parameters, &IVWriterParameters::GetGroupCount) : 0;
}

std::u16string MuxerText(IVWriterParameters& parameters)
{
    const std::u16string title = MuxerTitleOf(&parameters).value_or(u"");
    // A missing title and an empty one both end in the default text.
    return title.empty() ? Localize(kDefaultMuxerText) : title;
}

} // namespace

SummaryInputs GatherSummaryInputs(IVWriter& writer, IVWriterParameters& parameters, u32 groupIndex)
{
    // The reference to the writer is kept in the result, so the writer has to outlive it.
    SummaryInputs inputs{.writer = writer};
    inputs.writerVault = Fetch(&writer, &IVWriter::GetWriterProperties);
    inputs.muxerVault = Fetch(&parameters, &IVWriterParameters::GetMuxerProperties);
    inputs.audio.mediaVault = MediaVaultOf(writer, kAudioStream);
    inputs.video.mediaVault = MediaVaultOf(writer, kVideoStream);

    inputs.groupCount = GroupCount(parameters);
    // Needs the count set just above. With 2 groups, index 2 gives no group, and
    // GetStreamCurrentCodec then falls back to the writer's current codecs.
    const auto group = groupIndex < inputs.groupCount
                           ? Fetch(&parameters, &IVWriterParameters::GetGroup, groupIndex)
                           : nullptr;
    inputs.targetName = TextOf(group, &IVWriterGroup::GetName);
    inputs.targetVault = Fetch(group, &IVWriterGroup::GetTargetProperties);
    inputs.audio.codecVault = GetStreamCodecVault(writer, kAudioStream, group.get());
    inputs.video.codecVault = GetStreamCodecVault(writer, kVideoStream, group.get());

    inputs.fourCC = SelectedFourCC(writer);
    inputs.videoPassCount = ValueOr(1, &writer, &IVWriter::GetPassCount, kVideoStream);
    inputs.audio.codecName = GetStreamCodecName(writer, kAudioStream, group.get());
    inputs.video.codecName = GetStreamCodecName(writer, kVideoStream, group.get());
    inputs.muxerText = MuxerText(parameters);
    return inputs;
}

} // namespace ZELWrapper
