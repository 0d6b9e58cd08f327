#pragma once

#include "params/GroupFilters.h"
#include "params/HostNodes.h"
#include "params/ParamNames.h"
#include "params/WriterSettings.h"

namespace ZELWrapper {

/// The codec that each stream's popup shows.
struct CodecIds {
    static constexpr u32 kNone = 0xFFFFFFFF;

    u32 video = kNone;
    u32 audio = kNone;

    u32& Of(u32 streamKind) { return streamKind == Tessaro::kVideoStream ? video : audio; }
};

enum class BuildMode {
    kGroups, ///< New nodes, for a group that the writer has in use.
    kItems,  ///< New nodes, for an item that it has on offer.
    kReuse,  ///< Updates the nodes that are there, and leaves the values of most alone.
};

/// Fills one multi-group from the writer: a tab each for the multiplexer, the video and the audio, in them a
/// host group for each property group, and a parameter for each other property.
class MultiGroupBuilder {
public:
    MultiGroupBuilder(const WriterSettings& settings, BuildMode mode, bool renderDeepColor, u32 groupIndex,
                      RX::ItemRef multiGroup);

    /// Without `codecs`, each popup shows the first codec that is named like the current one. A failure throws,
    /// and leaves the multi-group partly filled.
    void BuildExporterParams(std::optional<CodecIds> codecs);

private:
    void BuildMuxerTab();
    void BuildStreamTab(const StreamNames& stream, u32 codecId);
    void HideIdleCodecNodes(const StreamNames& stream, u32 codecId);

    void AddMuxerPropertyGroups(const RX::ItemRef& tab);
    void AddMediaPropertyGroups(const StreamNames& stream, const RX::ItemRef& tab);
    void AddCodecPropertyGroups(const StreamNames& stream, const RX::ItemRef& tab, u32 codecId);
    void AddTargetPropertyGroups(u32 streamKind, const RX::ItemRef& tab);
    void AddWriterPropertyGroups(u32 streamKind, const RX::ItemRef& tab);

    void AddPropertyGroups(const VaultPtr& vault, const GroupItemVisitor* visitor, const RX::ItemRef& tab,
                           std::u16string_view vaultName);
    RX::ItemRef AddGroup(u32 id, const std::u16string& name, const RX::ItemRef& tab);
    void AddParam(const PropertyPtr& property, const std::u16string& name, const RX::ItemRef& parent,
                  std::u16string_view vaultName);
    void AddRenderDepthParams(const RX::ItemRef& tab, const RX::ItemRef& group, std::u16string_view vaultName);

    bool Reuses() const { return mMode == BuildMode::kReuse; }
    RX::ItemRef GroupNode(const RX::ItemRef& parent, std::u16string_view identifier);

    const WriterSettings& mSettings;
    const BuildMode mMode;
    const bool mRenderDeepColor;
    const u32 mGroupIndex;
    const RX::ItemRef mMultiGroup;
    const ParamHelper mHelper;
};

} // namespace ZELWrapper
