/*
 * Turns the host's multi-groups into property vaults and hands these to a writer as a preset held
 * in memory. The constructor does all the reading: it walks each multi-group and sorts its
 * parameters by tag, into vaults that all groups share or into the target vault of the group being
 * read. Ex-enum and ratio values are also set aside, to be written to the writer's own properties
 * once `ApplyPreset` has succeeded. The last function turns a writer's refusal into a message for
 * the user and an answer for the host.
 */
#include "params/ParamsToVaults.h"

#include "params/InMemoryPreset.h"
#include "params/ParamToProperty.h"
#include "params/PixelAspectRatios.h"
#include "tessaro/properties/PropertyVault.h"
#include "tessaro/support/Lookup.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

// Each of these gets a vault even if no parameter lands in it, so `ApplyPreset` can look them up
// with `at` and not fail. The map holds the tags as views, so their text must outlive it.
constexpr std::u16string_view kSharedVaultTags[] = {
    kWriterVaultTag,           kVideoNames.codecVaultTag, kAudioNames.codecVaultTag,
    kVideoNames.mediaVaultTag, kAudioNames.mediaVaultTag, kMuxerVaultTag,
};

/// A preset names a codec by its id, as a signed number.
std::u16string CodecIdText(u32 codecId)
{
    // An id with its top bit set becomes negative: 4294967295 is written as -1.
    return RX::ValueToText(static_cast<i32>(codecId));
}

} // namespace

ParamsToVaults::ParamsToVaults(IVServicesManager& services, const RX::ItemRefs& multiGroups)
    : mServices(services)
{
    for (const std::u16string_view tag : kSharedVaultTags)
        mSharedVaults[tag] = NewVault();
    for (const RX::ItemRef& multiGroup : multiGroups) {
        // The target must be in the list before the walk starts, because `GroupIndex` and
        // `ParamGroupToVault` take the last one as the current group.
        mTargets.push_back({multiGroup->GetGroupID(), NameOf(multiGroup), NewVault()});
        AddParamsToVaults(multiGroup, 0);
    }
}

VaultPtr ParamsToVaults::NewVault() const
{
    return Make<CVPropertyVault>(&mServices);
}

// `groupId` is the number of the enclosing group, with 0 for parameters outside a numbered one. A
// multi-group without children adds nothing.
void ParamsToVaults::AddParamsToVaults(const RX::ItemRef& group, u32 groupId)
{
    if (const ListRef children = ChildrenOf(group))
        WalkTree(children, groupId,
                 [this](const RX::ItemRef& child, u32 enclosingId) { return AddNode(child, enclosingId); });
}

std::optional<u32> ParamsToVaults::AddNode(const RX::ItemRef& node, u32 groupId)
{
    const std::u16string identifier = IdentifierOf(node);
    // An identifier that starts with 12 gives its parameters group id 12. One without a leading
    // number gives 0, even inside a numbered group.
    if (node->GetType() == RX::HostParamType::kGroup)
        return StringUtils::LeadingUnsigned(identifier).value_or(0);
    if (identifier == kRenderDeepColorParam) {
        mRenderDeepColor = ValueOf<bool>(node);
    } else if (const StreamNames* stream = StreamWith(&StreamNames::codecPopup, identifier)) {
        // The popups of later multi-groups are passed over here, and do not fall through to
        // `AddParam` either.
        if (GroupIndex() == 0)
            mCodecs.Of(stream->kind) = static_cast<u32>(ValueOf<i32>(node));
    } else {
        AddParam(node, groupId);
    }
    return std::nullopt;
}

void ParamsToVaults::AddParam(const RX::ItemRef& item, u32 groupId)
{
    // There is no vault for an unknown tag, nor for a shared one after the first multi-group; such
    // a parameter is dropped.
    const VaultPtr vault = ParamGroupToVault(TagOf(item));
    const PropertyPtr property = vault ? MakeEngineProperty(mServices, item, groupId) : nullptr;
    // A property outside any group can be on several tabs. Edits go to the first, so the others are stale.
    if (!property || GetPropertyFromVault(vault, IdOf(property)))
        return;
    Check(vault->AddProperty(property.get()));

    // Reached only by the parameter that filled the vault, so a duplicate never adds a second late
    // value. Index and id are kept because the writer's own property has to be looked up later.
    const LateValue late{GroupIndex(), IdOf(property), ParamSetting(item).value};
    if (ValueTypeOf(property) == VDataType_EXENUM)
        mExEnumValues.push_back(late);
    else if (ValueTypeOf(property) == VDataType_RATIO)
        mPointValues.push_back(late);
}

VaultPtr ParamsToVaults::ParamGroupToVault(std::u16string_view tag) const
{
    if (tag == kTargetVaultTag)
        return mTargets.back().vault;
    // `at` throws for a key that is absent, so `contains` has to be asked first.
    return GroupIndex() == 0 && mSharedVaults.contains(tag) ? mSharedVaults.at(tag) : nullptr;
}

VRESULT ParamsToVaults::ApplyPreset(IVWriter& writer, bool exportVideo, bool exportAudio) const
{
    const auto preset = Make<CVZELWrapperPresetFileParser>(&mServices);
    preset->SetCodecName(kAudioStream, CodecIdText(mCodecs.audio).c_str());
    preset->SetCodecName(kVideoStream, CodecIdText(mCodecs.video).c_str());
    preset->SetWriterProperties(mSharedVaults.at(kWriterVaultTag).get());
    preset->SetMuxerProperties(mSharedVaults.at(kMuxerVaultTag).get());

    u32 streams = 0;
    const auto addStream = [&](const StreamNames& stream) {
        // Streams are numbered in the order they are added: with both, video is 0 and audio 1;
        // with audio alone, audio is 0.
        preset->SetStreamKind(streams++, stream.kind);
        preset->SetMediaProperties(stream.kind, mSharedVaults.at(stream.mediaVaultTag).get());
        preset->SetCodecProperties(stream.kind, mSharedVaults.at(stream.codecVaultTag).get());
    };
    preset->SetStreamCount(u32{exportVideo} + u32{exportAudio});
    if (exportVideo)
        addStream(kVideoNames);
    if (exportAudio)
        addStream(kAudioNames);

    // Counts only the items that are added, so the numbers have no gaps: if the vaults of targets
    // 0 and 2 have properties and that of 1 is empty, they become items 0 and 1.
    u32 items = 0;
    for (const Target& target : mTargets) {
        if (!HasProperties(target.vault))
            continue;
        preset->AddItem(target.id, target.name.c_str());
        preset->SetItemProperties(items++, target.vault.get());
    }
    return writer.ApplyPreset(preset.get());
}

void ParamsToVaults::ApplyExEnumValues(const WriterSettings& settings) const
{
    for (const LateValue& late : mExEnumValues) {
        // A property that the writer does not have now, or that is of another kind, is skipped.
        if (const auto list =
                Query<IVExEnumProperty>(settings.LookupPropertyById(late.groupIndex, late.propertyId)))
            SetExEnumFromParamValue(*list, late.value);
    }
}

void ParamsToVaults::ApplyPointValues(const WriterSettings& settings) const
{
    for (const LateValue& late : mPointValues) {
        if (const auto ratio =
                Query<IVRatioProperty>(settings.LookupPropertyById(late.groupIndex, late.propertyId)))
            SetCustomRatio(std::get<RX::Point>(late.value), *ratio);
    }
}

HostResult ReportRefusedSettings(const ParamContext& context, VRESULT refusal)
{
    // The general failure is replaced before the report, so the user reads that the settings are
    // invalid and the host gets the incompatible-preset answer. A code outside the list below goes
    // to the host unchanged.
    const VRESULT code = refusal == kErrAPIFailure ? kWarnPresetSettingsInvalid : refusal;
    context.reportEngineError(code);
    const bool incompatible = IsOneOf(code, kWarnWriterPresetIncompatible, kErrPresetCodecNotFound,
                                      kWarnWriterCodecNotSet, kWarnPresetSettingsInvalid);
    return incompatible ? kHostIncompatiblePreset : static_cast<HostResult>(code);
}

} // namespace ZELWrapper
