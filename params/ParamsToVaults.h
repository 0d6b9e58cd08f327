#pragma once

#include "params/HostNodes.h"
#include "params/MultiGroupBuilder.h"
#include "params/ParamContext.h"

#include <map>
#include <optional>

namespace ZELWrapper {

/// The host's tree, read in one go and put into vaults of the kind that a preset holds. The settings that all
/// groups share are taken from the first multi-group; each multi-group has its own target settings.
class ParamsToVaults {
public:
    /// There is at least one multi-group.
    ParamsToVaults(Tessaro::IVServicesManager& services, const RX::ItemRefs& multiGroups);

    /// As the last checkbox of that name has it.
    bool RenderDeepColor() const { return mRenderDeepColor; }

    /// Hands the vaults to the writer as a preset with the wanted streams, and answers as the writer does.
    Tessaro::VRESULT ApplyPreset(Tessaro::IVWriter& writer, bool exportVideo, bool exportAudio) const;

    // What only the writer's own properties can take, since it needs their items. For after `ApplyPreset`.
    // A property that refuses its value keeps the old one, which the next rebuild shows.
    //
    // Each value is that of the parameter that filled the vault: for a shared setting the one in multi-group 0,
    // and of several with one id the first. The others are copies, which an edit of the first leaves stale:
    // taking the last would undo the edit, and would take these values from other parameters than every other
    // setting.
    void ApplyExEnumValues(const WriterSettings& settings) const;
    void ApplyPointValues(const WriterSettings& settings) const;

private:
    /// The settings of one multi-group that no other shares.
    struct Target {
        u32 id;
        std::u16string name;
        VaultPtr vault;
    };

    struct LateValue {
        u32 groupIndex;
        u32 propertyId;
        SettingValue value;
    };

    VaultPtr NewVault() const;
    void AddParamsToVaults(const RX::ItemRef& group, u32 groupId);
    /// Takes one node of the walk. For a group, answers the group id of the parameters in it.
    std::optional<u32> AddNode(const RX::ItemRef& node, u32 groupId);
    void AddParam(const RX::ItemRef& item, u32 groupId);
    VaultPtr ParamGroupToVault(std::u16string_view tag) const;
    u32 GroupIndex() const { return static_cast<u32>(mTargets.size() - 1); }

    Tessaro::IVServicesManager& mServices;
    std::map<std::u16string_view, VaultPtr> mSharedVaults; ///< By tag.
    std::vector<Target> mTargets;                          ///< The last is that of the multi-group being read.
    std::vector<LateValue> mExEnumValues;
    std::vector<LateValue> mPointValues;
    CodecIds mCodecs;
    bool mRenderDeepColor = false;
};

/// Tells the user that the writer refused a preset, and gives the answer for the host.
HostResult ReportRefusedSettings(const ParamContext& context, Tessaro::VRESULT refusal);

} // namespace ZELWrapper
