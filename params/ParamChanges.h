#pragma once

#include "params/ParamContext.h"
#include "params/ParamTreeBuilder.h"

namespace ZELWrapper {

/// Carries the user's edits and button presses to the writer, and rebuilds the tree whenever the writer's side
/// may have changed shape.
class ParamChanges {
public:
    ParamChanges(const ParamContext& context, WriterSettings& settings, ParamTreeBuilder& tree);

    /// The writer group of the latest edit of a value or press of a button.
    u32 CurrentGroup() const { return mCurrentGroup; }
    void SetCurrentGroup(u32 index) { mCurrentGroup = index; }

    /// Answers whether the host must read the tree again. A value that the writer refuses is reported, and the
    /// tree shows the writer's again.
    bool OneParamChanged(bool exportVideo, bool exportAudio, const std::u16string& identifier, u32 groupIndex);
    void NotifyButton(const std::u16string& identifier, u32 groupIndex);

    /// Called from inside the writer. Rebuilds the tree at once, but only during a change.
    void OnWriterPropertiesChanged() noexcept;
    /// The tree is rebuilt at the end of the current change, or of the next one.
    void OnWriterSettingsChanged() noexcept { mParamsNeedResync = true; }

private:
    void ApplyChange(const RX::ItemRef& multiGroup, const std::u16string& identifier, u32 groupIndex);
    void OnCodecSelected(const RX::ItemRef& multiGroup, const StreamNames& stream);
    void OnValueEdited(const RX::ItemRef& multiGroup, const std::u16string& identifier, u32 groupIndex);
    void ApplyStreamFlags(bool exportVideo, bool exportAudio);
    void OpenCodecSettings(const StreamNames& stream);
    void PressCommandButton(const std::u16string& identifier);
    PropertyPtr PropertyNamed(const std::u16string& identifier) const;

    const ParamContext& mContext;
    WriterSettings& mSettings;
    ParamTreeBuilder& mTree;
    u32 mCurrentGroup = 0;
    bool mParamChangeInProgress = false;
    bool mParamsNeedResync = false;
};

} // namespace ZELWrapper
