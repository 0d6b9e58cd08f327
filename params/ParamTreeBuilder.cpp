/*
 * Builds the host's tree of export parameters from the writer's settings, leaving the content of
 * each multi-group to MultiGroupBuilder. A rebuild notes the codecs, removes the old parameters,
 * adds the multi-groups and then fills them. A refresh keeps the nodes instead, pushes their
 * values to the engine and updates them in place. In both, a multi-group's position in the
 * container serves as the writer's group index, so the two orders must agree.
 */
#include "params/ParamTreeBuilder.h"

#include "params/CodecSelectors.h"
#include "params/ParamToProperty.h"
#include "tessaro/host/ParamSuites.h"
#include "tessaro/support/ScopeExit.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

/// The id is how the writer knows the group again when the tree is applied.
RX::ItemRef AddMultiGroup(const RX::ContainerRef& container, u32 index, const GroupInfo& info)
{
    RX::ItemRef multiGroup = ParamHelper().CreateMultiGroup(container, RX::ValueToText(index));
    const ParamRef node = AsParam(multiGroup);
    node->SetName(info.name);
    node->SetGroupID(info.id);
    node->SetGroupValue(info.value);
    return multiGroup;
}

} // namespace

ParamTreeBuilder::ParamTreeBuilder(const HostConnection& host, const WriterSettings& settings)
    : mHost(host), mSettings(settings)
{
}

void ParamTreeBuilder::MakeDefaultExporterParams()
{
    mParamContainer->SetVersion(RX::IExporterParamContainer::kCurrentVersion);
    mParamContainer->Clear();
    // The default tree holds group 0 alone; a multi-group for each of the writer's groups comes
    // with RebuildExporterParams.
    const RX::ItemRef first = AddMultiGroup(mParamContainer, 0, mSettings.GetGroupInfo(0));
    MultiGroupBuilder(mSettings, BuildMode::kGroups, mRenderDeepColor, 0, first)
        .BuildExporterParams(std::nullopt);
}

void ParamTreeBuilder::RebuildExporterParams(CodecMatch match)
{
    // Counted before the work starts, so that a rebuild that throws halfway counts too. When
    // OnWriterPropertiesChanged swallows such a throw, OneParamChanged still tells the host to
    // read the tree again.
    ++mRebuildCount;
    mRebuilding = true;
    // Also cleared after a throw; a flag left set would make OnWriterPropertiesChanged put off its
    // rebuilds from then on.
    const ScopeExit done([this] { mRebuilding = false; });

    std::optional<CodecIds> codecs;
    if (match == CodecMatch::kById)
        codecs = ItemsOf(mParamContainer).empty() ? CodecIds() : SelectedCodecs();
    mHost.AcquireSuite<ExportParamSuite>().RemoveParams(mHost.exporterID, ExportParamSuite::kAllMultiGroups,
                                                        nullptr);
    BuildMultiGroups(mParamContainer, BuildMode::kGroups, codecs);
}

void ParamTreeBuilder::BuildItemParams(const RX::ContainerRef& container) const
{
    // Works on the caller's container and discards what it held. The rebuild count and flag do not
    // move, as they concern the builder's own tree.
    container->Clear();
    BuildMultiGroups(container, BuildMode::kItems, std::nullopt);
}

void ParamTreeBuilder::Rehearse(const WriterSettings& candidate) const
{
    // The host cannot copy a tree or put one back, so the trial takes place in a multi-group of its own.
    const std::u16string identifier = u"TRVKRehearsal";
    const RX::ItemRef scratch = ParamHelper().CreateMultiGroup(mParamContainer, identifier);
    // Set up as soon as the node exists, so that it also goes when a build throws. Nothing is
    // returned, so a throw is the only sign that the candidate failed.
    const ScopeExit remove([&] { mParamContainer->RemoveItem(identifier); });
    for (u32 index = 0, count = candidate.GetGroupCountOrOne(); index < count; ++index)
        MultiGroupBuilder(candidate, BuildMode::kGroups, mRenderDeepColor, index, scratch)
            .BuildExporterParams(std::nullopt);
}

void ParamTreeBuilder::RefreshAllGroups()
{
    // A refresh names no codec: each popup is set to codec 0, whatever codec the stream has in use.
    constexpr CodecIds kNoCodecs{.video = 0, .audio = 0};
    const RX::ItemRefs multiGroups = ItemsOf(mParamContainer);
    for (u32 index = 0; index < multiGroups.size(); ++index) {
        // The push comes first, so that the builder below works from an engine that already has
        // the host's values.
        if (multiGroups[index]->GetType() == RX::HostParamType::kMultiGroup)
            PushGroupParamsToEngine(index, multiGroups[index]);
        MultiGroupBuilder(mSettings, BuildMode::kReuse, mRenderDeepColor, index, multiGroups[index])
            .BuildExporterParams(kNoCodecs);
    }
}

CodecIds ParamTreeBuilder::SelectedCodecs() const
{
    return {.video = mSettings.GetSelectedCodecId(kVideoStream),
            .audio = mSettings.GetSelectedCodecId(kAudioStream)};
}

void ParamTreeBuilder::BuildMultiGroups(const RX::ContainerRef& container, BuildMode mode,
                                        std::optional<CodecIds> codecs) const
{
    const bool ofItems = mode == BuildMode::kItems;
    const u32 count = ofItems ? mSettings.GetItemCountOrOne() : mSettings.GetGroupCountOrOne();
    // All multi-groups are added before any is filled, and the second loop goes by position. The
    // container must therefore start empty: with one leftover node in front, the parameters of
    // group 0 would land in that node.
    for (u32 index = 0; index < count; ++index)
        AddMultiGroup(container, index, ofItems ? mSettings.GetItemInfo(index) : mSettings.GetGroupInfo(index));

    const RX::ItemRefs multiGroups = ItemsOf(container);
    for (u32 index = 0; index < multiGroups.size(); ++index)
        MultiGroupBuilder(mSettings, mode, mRenderDeepColor, index, multiGroups[index])
            .BuildExporterParams(codecs);
}

void ParamTreeBuilder::PushGroupParamsToEngine(u32 groupIndex, const RX::ItemRef& multiGroup)
{
    for (const RX::ItemRef& item : ParamsBelow(multiGroup)) {
        const std::u16string identifier = IdentifierOf(item);
        // Codec popups are handled apart, through the codec selector, with the codec id that the
        // popup holds now. Other items go by property id, and those that lead to no property are
        // skipped.
        if (const StreamNames* stream = StreamWith(&StreamNames::codecPopup, identifier))
            AddCodecSelectorParam(mSettings.Writer(), *stream, multiGroup,
                                  static_cast<u32>(ValueOf<i32>(item)));
        else if (const PropertyPtr property =
                     mSettings.LookupPropertyById(groupIndex, ParamNameToPropertyId(identifier)))
            SetPropertyFromParam(item, property, ListRefresh::kRefill);
    }
}

} // namespace ZELWrapper
