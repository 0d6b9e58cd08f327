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
    return (object.*getter)(id, 0, &answer, &size) == kOK && answer != 0;
}

bool GroupOverridesCodec(u32 streamKind, IVWriterGroup* group)
{
    const u32 id = streamKind == kVideoStream ? IVWriterGroup::kInfoOverridesVideoCodec
                                              : IVWriterGroup::kInfoOverridesAudioCodec;
    return group && AnswersYes(*group, &IVWriterGroup::GetInfo, id);
}

VInterfacePtr<IVWriterCodec> GetStreamCurrentCodec(IVWriter& writer, u32 streamKind, IVWriterGroup* group)
{
    if (GroupOverridesCodec(streamKind, group))
        return Fetch(group, &IVWriterGroup::GetCodec, streamKind);
    return CurrentCodecOf(writer, streamKind);
}

SummaryInputs::Stream GatherStream(IVWriter& writer, u32 streamKind, IVWriterGroup* group)
{
    const auto codec = GetStreamCurrentCodec(writer, streamKind, group);
    return {.mediaVault = MediaVaultOf(writer, streamKind),
            .codecVault = Fetch(codec, &IVWriterCodec::GetProperties),
            .codecName = TextOf(codec, &IVWriterCodec::GetName)};
}

std::u16string MuxerText(IVWriterParameters& parameters)
{
    const auto title =
        TextOf(&parameters, &IVWriterParameters::GetParameterValue, IVWriterParameters::kMuxerTitle, 0);
    return title.empty() ? Localize(kDefaultMuxerText) : title;
}

} // namespace

SummaryInputs GatherSummaryInputs(IVWriter& writer, IVWriterParameters& parameters, u32 groupIndex)
{
    const bool hasGroups =
        AnswersYes(parameters, &IVWriterParameters::GetParameterValue, IVWriterParameters::kHasGroups);
    const u32 groupCount = hasGroups ? ValueOr(0, &parameters, &IVWriterParameters::GetGroupCount) : 0;
    const auto group =
        groupIndex < groupCount ? Fetch(&parameters, &IVWriterParameters::GetGroup, groupIndex) : nullptr;

    return {.writer = writer,
            .fourCC = SelectedFourCC(writer),
            .writerVault = Fetch(&writer, &IVWriter::GetWriterProperties),
            .muxerVault = Fetch(&parameters, &IVWriterParameters::GetMuxerProperties),
            .muxerText = MuxerText(parameters),
            .video = GatherStream(writer, kVideoStream, group.get()),
            .audio = GatherStream(writer, kAudioStream, group.get()),
            .videoPassCount = ValueOr(1, &writer, &IVWriter::GetPassCount, kVideoStream),
            .groupCount = groupCount,
            .targetVault = Fetch(group, &IVWriterGroup::GetTargetProperties),
            .targetName = TextOf(group, &IVWriterGroup::GetName)};
}

} // namespace ZELWrapper
