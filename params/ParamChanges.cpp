/*
 * Applies an edited parameter or a pressed button to the writer, then rebuilds the parameter tree
 * where the writer's settings may have moved. An edit runs with `mParamChangeInProgress` set;
 * while it is set, callbacks from the writer may rebuild at once, and whatever is put off collects
 * in `mParamsNeedResync`, which ends in a single rebuild. A value or command button stores its
 * group in `mCurrentGroup` before looking up its property, since the lookup takes the group from
 * there.
 */
#include "params/ParamChanges.h"

#include "params/ParamToProperty.h"
#include "services/WriterQueries.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/ScopeExit.h"
#include "tessaro/support/ScopedService.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

// `context` is the address of a local in PressCommandButton, so it is valid only until that method
// returns.
void StoreButtonResult(u32 code, void* context)
{
    *static_cast<u32*>(context) = code;
}

} // namespace

ParamChanges::ParamChanges(const ParamContext& context, WriterSettings& settings, ParamTreeBuilder& tree)
    : mContext(context), mSettings(settings), mTree(tree)
{
}

bool ParamChanges::OneParamChanged(bool exportVideo, bool exportAudio, const std::u16string& identifier,
                                   u32 groupIndex)
{
    mParamChangeInProgress = true;
    // Cleared on every way out, a throw included; otherwise callbacks that come after the change
    // would go on rebuilding the tree.
    const ScopeExit done([this] { mParamChangeInProgress = false; });
    // Compared at the end, so that a rebuild from any path counts, the writer's callback included:
    // a count that went from 4 to 6 answers true.
    const u64 rebuildsBefore = mTree.RebuildCount();

    const RX::ItemRef multiGroup = MultiGroupAt(mTree.Container(), groupIndex);
    if (multiGroup)
        ApplyChange(multiGroup, identifier, groupIndex);
    // Comes before the resync test because switching a stream on or off sets the flag tested
    // there. It also runs when `groupIndex` matches no multi-group.
    ApplyStreamFlags(exportVideo, exportAudio);
    if (mParamsNeedResync) {
        mTree.RebuildExporterParams(CodecMatch::kById);
        // Cleared only after the rebuild: requests that the writer raises meanwhile are covered by
        // it, and if it throws, the flag stays set for the next change.
        mParamsNeedResync = false;
    }

    const bool codecChosen = multiGroup && StreamWith(&StreamNames::codecPopup, identifier);
    return codecChosen || mTree.RebuildCount() != rebuildsBefore;
}

void ParamChanges::ApplyChange(const RX::ItemRef& multiGroup, const std::u16string& identifier, u32 groupIndex)
{
    // An empty identifier names no single parameter, so the whole tree is brought up to date at
    // the end of the change.
    if (identifier.empty())
        mParamsNeedResync = true;
    else if (const StreamNames* stream = StreamWith(&StreamNames::codecPopup, identifier))
        OnCodecSelected(multiGroup, *stream);
    else if (identifier == kRenderDeepColorParam)
        mTree.SetRenderDeepColor(ValueOf<bool>(FindBelow(multiGroup, identifier)));
    else
        OnValueEdited(multiGroup, identifier, groupIndex);
}

void ParamChanges::OnCodecSelected(const RX::ItemRef& multiGroup, const StreamNames& stream)
{
    if (const RX::ItemRef popup = FindBelow(multiGroup, stream.codecPopup)) {
        mSettings.SelectStreamCodec(stream.kind, static_cast<u32>(ValueOf<i32>(popup)));
        // Must follow the selection, as `kById` reads the selected codec ids back from the
        // settings.
        mTree.RebuildExporterParams(CodecMatch::kById);
    }
}

void ParamChanges::OnValueEdited(const RX::ItemRef& multiGroup, const std::u16string& identifier,
                                 u32 groupIndex)
{
    // Only an edit makes its group the current one: the summary goes on showing the group that was last edited
    // while the user picks a codec or the render depth elsewhere.
    mCurrentGroup = groupIndex;
    const PropertyPtr property = PropertyNamed(identifier);
    if (!property)
        return;
    const VRESULT result =
        SetPropertyFromParam(FindBelow(multiGroup, identifier), property, ListRefresh::kKeep);
    // Everything but `kOK` counts as a refusal, including the warning that a value has the wrong
    // data type.
    if (result != kOK) {
        mContext.reportEngineError(result);
        mTree.RebuildExporterParams(CodecMatch::kById);
    }
}

void ParamChanges::ApplyStreamFlags(bool exportVideo, bool exportAudio)
{
    if (mSettings.SetVideoExportEnabled(exportVideo))
        mParamsNeedResync = true;
    if (mSettings.SetAudioExportEnabled(exportAudio))
        mParamsNeedResync = true;
}

void ParamChanges::NotifyButton(const std::u16string& identifier, u32 groupIndex)
{
    if (!MultiGroupAt(mTree.Container(), groupIndex) || identifier.empty())
        return;
    if (const StreamNames* stream = StreamWith(&StreamNames::settingsButton, identifier)) {
        OpenCodecSettings(*stream);
    } else {
        mCurrentGroup = groupIndex;
        PressCommandButton(identifier);
    }
}

void ParamChanges::OpenCodecSettings(const StreamNames& stream)
{
    if (const auto codec = CurrentCodecOf(mSettings.Writer(), stream.kind)) {
        codec->OpenSettings();
        mTree.RebuildExporterParams(CodecMatch::kById);
    }
}

void ParamChanges::PressCommandButton(const std::u16string& identifier)
{
    const auto button = Query<IVCmdButtonProperty>(PropertyNamed(identifier));
    u32 code = 0;
    if (!button || button->Press(StoreButtonResult, &code) != kOK)
        return;
    // Other codes leave the tree as it is. A press does not set `mParamChangeInProgress`, so
    // callbacks during it rebuild nothing and this code alone decides.
    if (IsOneOf(code, kButtonChangedValues, kButtonChangedLayout)) {
        mTree.RebuildExporterParams(CodecMatch::kById);
    } else if (code == kButtonFailed) {
        if (const ScopedService<IVErrorManager> errors(&mContext.services); errors)
            mContext.reportEngineError(errors->GetLastError());
    }
}

void ParamChanges::OnWriterPropertiesChanged() noexcept
{
    if (!mParamChangeInProgress)
        return;
    // A rebuild must not start inside another, nor throw into the writer. Either way it is put off until the
    // end of the change, from where a failure reaches the host.
    if (mTree.IsRebuilding() || Guarded([this] { mTree.RebuildExporterParams(CodecMatch::kByName); }) != kOK)
        mParamsNeedResync = true;
}

PropertyPtr ParamChanges::PropertyNamed(const std::u16string& identifier) const
{
    return mSettings.LookupPropertyById(mCurrentGroup, ParamNameToPropertyId(identifier));
}

} // namespace ZELWrapper
