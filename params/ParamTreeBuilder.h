#pragma once

#include "params/MultiGroupBuilder.h"
#include "tessaro/support/HostConnection.h"

namespace ZELWrapper {

/// How a popup finds the codec to show: by the current codec's id, or as the first one of its name.
enum class CodecMatch { kById, kByName };

/// Shows a writer's settings in the host's tree. A rebuild starts from nothing, so a value that the user has
/// set survives it only if it was written to the writer. Failures throw.
class ParamTreeBuilder {
public:
    ParamTreeBuilder(const HostConnection& host, const WriterSettings& settings);

    /// The exporter's tree; empty until the host's first parameter call.
    const RX::ContainerRef& Container() const { return mParamContainer; }
    void SetContainer(RX::ContainerRef container) { mParamContainer = std::move(container); }

    /// The one setting that is the bridge's own, and so has no property to live in.
    bool RenderDeepColor() const { return mRenderDeepColor; }
    void SetRenderDeepColor(bool on) { mRenderDeepColor = on; }

    /// A new exporter's tree, which shows the writer's first group only.
    void MakeDefaultExporterParams();
    /// One multi-group for each of the writer's groups.
    void RebuildExporterParams(CodecMatch match);
    /// Fills another container, with one multi-group for each item that the writer has on offer.
    void BuildItemParams(const RX::ContainerRef& container) const;
    /// Throws what a rebuild from `candidate` would throw, but leaves the tree as it is.
    void Rehearse(const WriterSettings& candidate) const;

    /// Writes the tree's values to the writer and brings the nodes up to date, without making them anew. The
    /// codec popups are left showing codec 0.
    void RefreshAllGroups();

    /// Grows with every rebuild: the host must read the tree again when this has moved.
    u64 RebuildCount() const { return mRebuildCount; }
    bool IsRebuilding() const { return mRebuilding; }

private:
    CodecIds SelectedCodecs() const;
    void BuildMultiGroups(const RX::ContainerRef& container, BuildMode mode,
                          std::optional<CodecIds> codecs) const;
    void PushGroupParamsToEngine(u32 groupIndex, const RX::ItemRef& multiGroup);

    const HostConnection& mHost;
    const WriterSettings& mSettings;
    RX::ContainerRef mParamContainer;
    bool mRenderDeepColor = false;
    bool mRebuilding = false;
    u64 mRebuildCount = 0;
};

} // namespace ZELWrapper
