#pragma once

#include "params/HostNodes.h"
#include "params/MultiGroupBuilder.h"
#include "params/ParamContext.h"

#include <map>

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
