#include "params/MultiGroupBuilder.h"

#include "params/CodecSelectors.h"
#include "params/PropertyToParam.h"
#include "platform/framework/Localizer.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"

#include <map>
#include <set>

namespace ZELWrapper {

using namespace Tessaro;

namespace {

/// A writer that fails to say leaves the tab without a name; one that has no name of its own gets the usual
/// one.
std::u16string MuxerTabTitle(IVWriter& writer)
{
    try {
        const std::optional<std::u16string> title = MuxerTitleOf(ParametersOf(writer).get());
        if (!title)
            return {};
        return title->empty() ? Localize("$$$/Kinetra/ZELWrapper/Muxer=Multiplexer") : *title;
    } catch (const ZEL::ZELException&) {
        return {};
    }
}

bool IsGroup(const PropertyPtr& property)
{
    return ValueOrThrow(property, &IVProperty::GetPropertyDataType) == VDataType_GROUP;
}

/// Known before any node is made, since a property may come before its group.
std::set<u32> RejectedGroups(const std::vector<PropertyPtr>& properties, const GroupItemVisitor* visitor)
{
    std::set<u32> rejected;
    for (const PropertyPtr& property : properties) {
        if (!IsGroup(property))
            continue;
        const auto group = QueryOrThrow<IVGroupProperty>(property);
        if (visitor && !visitor->Accept(*group))
            rejected.insert(IdOf(property));
    }
    return rejected;
}

bool OffersDeepColor(u32 fourCC, std::u16string_view vaultName)
{
    return fourCC != kFourCCF4VReview &&
           (fourCC != kFourCCWindowsMedia || vaultName != kVideoNames.codecVaultTag);
}

} // namespace

MultiGroupBuilder::MultiGroupBuilder(const WriterSettings& settings, BuildMode mode, bool renderDeepColor,
                                     u32 groupIndex, RX::ItemRef multiGroup)
    : mSettings(settings), mMode(mode), mRenderDeepColor(renderDeepColor), mGroupIndex(groupIndex),
      mMultiGroup(std::move(multiGroup))
{
}

void MultiGroupBuilder::BuildExporterParams(std::optional<CodecIds> codecs)
{
    if (!Reuses())
        ChildrenOf(mMultiGroup)->Clear();

    if (mSettings.HasMuxerProperties() || mSettings.HasTargetProperties())
        BuildMuxerTab();
    for (const StreamNames& stream : {kVideoNames, kAudioNames}) {
        if (mSettings.HasStream(stream.kind))
            BuildStreamTab(stream, codecs ? codecs->Of(stream.kind)
                                          : FindEnumItemByName(mSettings.Writer(), stream.kind));
    }
}

void MultiGroupBuilder::BuildMuxerTab()
{
    const RX::ItemRef tab = GroupNode(mMultiGroup, kMuxerTab);
    AsParam(tab)->SetName(MuxerTabTitle(mSettings.Writer()));
    AddMuxerPropertyGroups(tab);
    AddTargetPropertyGroups(kNoStream, tab);
    AddWriterPropertyGroups(kNoStream, tab);
}

void MultiGroupBuilder::BuildStreamTab(const StreamNames& stream, u32 codecId)
{
    const RX::ItemRef tab = GroupNode(mMultiGroup, stream.tab);
    AsParam(tab)->SetName(Localize(stream.tabTitleKey));
    AddMediaPropertyGroups(stream, tab);
    AddCodecPropertyGroups(stream, tab, codecId);
    AddTargetPropertyGroups(stream.kind, tab);
    AddWriterPropertyGroups(stream.kind, tab);
    AddCodecSelectorParam(mSettings.Writer(), stream, tab, codecId);
    HideIdleCodecNodes(stream, codecId);
}

void MultiGroupBuilder::HideIdleCodecNodes(const StreamNames& stream, u32 codecId)
{
    const RX::ItemRef popup = FindBelow(mMultiGroup, stream.codecPopup);
    if (popup && mSettings.GetStreamFlag(stream.kind))
        AsParam(popup)->SetHidden(true);
    if (const RX::ItemRef button = FindBelow(mMultiGroup, stream.settingsButton))
        AsParam(button)->SetHidden(!GetEnumItemFlag(mSettings.Writer(), stream.kind, codecId));
}

void MultiGroupBuilder::AddMuxerPropertyGroups(const RX::ItemRef& tab)
{
    AddPropertyGroups(mSettings.GetMuxerVault(), nullptr, tab, kMuxerVaultTag);
}

void MultiGroupBuilder::AddMediaPropertyGroups(const StreamNames& stream, const RX::ItemRef& tab)
{
    AddPropertyGroups(mSettings.GetMediaVault(stream.kind), nullptr, tab, stream.mediaVaultTag);
}

void MultiGroupBuilder::AddCodecPropertyGroups(const StreamNames& stream, const RX::ItemRef& tab, u32 codecId)
{
    const VaultPtr vault = mSettings.GetCodecVault(stream.kind);
    // The surround codec may bring no group for the popup, and then there would be no way back from it.
    if (stream.kind == kAudioStream && codecId == kCodecSurround &&
        !GetPropertyFromVault(vault, kPropAudioCodecGroup))
        FillBasicAudioGroup(mHelper, tab, GroupNode(tab, PropertyIdToParamName(kPropAudioCodecGroup)));
    AddPropertyGroups(vault, nullptr, tab, stream.codecVaultTag);
}

void MultiGroupBuilder::AddTargetPropertyGroups(u32 streamKind, const RX::ItemRef& tab)
{
    const MediaAttributeGroupsOnly filter(streamKind);
    const VaultPtr vault = mMode == BuildMode::kItems ? mSettings.GetItemTargetVault(mGroupIndex)
                                                      : mSettings.GetGroupTargetVault(mGroupIndex);
    AddPropertyGroups(vault, &filter, tab, kTargetVaultTag);
}

void MultiGroupBuilder::AddWriterPropertyGroups(u32 streamKind, const RX::ItemRef& tab)
{
    const MediaAttributeGroupsOnly filter(streamKind);
    AddPropertyGroups(mSettings.GetWriterVault(), &filter, tab, kWriterVaultTag);
}

void MultiGroupBuilder::AddPropertyGroups(const VaultPtr& vault, const GroupItemVisitor* visitor,
                                          const RX::ItemRef& tab, std::u16string_view vaultName)
{
    const std::vector<PropertyPtr> properties = PropertiesOf(vault);
    const std::set<u32> rejected = RejectedGroups(properties, visitor);
    std::map<u32, RX::ItemRef> groups;

    for (const PropertyPtr& property : properties) {
        const bool isGroup = IsGroup(property);
        const u32 groupId = isGroup ? IdOf(property) : ValueOr(0, property, &IVProperty::GetPropertyGroupID);
        const auto name = PropertyNameOf(property);
        if (!name || rejected.contains(groupId))
            continue;
        if (isGroup)
            groups[groupId] = AddGroup(groupId, *name, tab);
        else
            AddParam(property, *name, groups.contains(groupId) ? groups[groupId] : tab, vaultName);
    }

    if (!Reuses() && groups.contains(kPropVideoCodecGroup))
        AddRenderDepthParams(tab, groups[kPropVideoCodecGroup], vaultName);
}

RX::ItemRef MultiGroupBuilder::AddGroup(u32 id, const std::u16string& name, const RX::ItemRef& tab)
{
    const std::u16string identifier = PropertyIdToParamName(id);
    RX::ItemRef group = GroupNode(tab, identifier);
    LabelGroup(group, name, identifier);
    if (const StreamNames* stream = StreamWith(&StreamNames::codecGroupID, id))
        AddCodecNodes(mHelper, *stream, tab, group);
    return group;
}

void MultiGroupBuilder::AddParam(const PropertyPtr& property, const std::u16string& name,
                                 const RX::ItemRef& parent, std::u16string_view vaultName)
{
    const std::u16string identifier = PropertyIdToParamName(IdOf(property));
    const RX::ItemRef item =
        Reuses() ? FindBelow(parent, identifier) : mHelper.CreateParam(HostParamTypeOf(property), parent);
    if (!item)
        return;
    const ParamRef param = LabelParam(item, name, identifier);
    MakeHostParam(property, *param, vaultName, Reuses());
    SetHostParamListValues(property, *param);
    SetHostParamLimits(property, *param);
}

void MultiGroupBuilder::AddRenderDepthParams(const RX::ItemRef& tab, const RX::ItemRef& group,
                                             std::u16string_view vaultName)
{
    if (OffersDeepColor(SelectedFourCC(mSettings.Writer()), vaultName))
        AddRenderDeepColorParam(mHelper, group, mRenderDeepColor);
    AddBitDepthParam(mHelper, tab, group);
}

RX::ItemRef MultiGroupBuilder::GroupNode(const RX::ItemRef& parent, std::u16string_view identifier)
{
    return Reuses() ? FindBelow(parent, identifier) : mHelper.CreateGroup(parent, identifier);
}

} // namespace ZELWrapper
