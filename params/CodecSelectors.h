// The nodes that the bridge adds to a writer's own: each stream's codec popup and settings button, and the two
// render-depth parameters.
#pragma once

#include "params/HostNodes.h"
#include "params/ParamNames.h"
#include "tessaro/Writer.h"

namespace ZELWrapper {

/// One codec of a stream, as the popup lists it.
struct VEnumItemRecord {
    std::u16string name;
    u32 index = 0; ///< In the stream's own list.
    bool hasSettings = false;
    u32 id = 0;
};

/// The stream's codecs that have a name. Throws when a name cannot be read.
std::vector<VEnumItemRecord> ListEnumItems(Tessaro::IVWriter& writer, u32 streamKind);
/// The id of the first codec that is named like the current one; 0 when there is none.
u32 FindEnumItemByName(Tessaro::IVWriter& writer, u32 streamKind);
/// Whether the codec has a settings dialog.
bool GetEnumItemFlag(Tessaro::IVWriter& writer, u32 streamKind, u32 codecId);

/// Puts the stream's popup and button in `group`, unless the tab has them already.
void AddCodecNodes(const ParamHelper& helper, const StreamNames& stream, const RX::ItemRef& tab,
                   const RX::ItemRef& group);
/// The same for an audio codec that brings no group of its own: `group` becomes "Basic Audio Settings".
void FillBasicAudioGroup(const ParamHelper& helper, const RX::ItemRef& tab, const RX::ItemRef& group);
/// Lists the stream's codecs in the popup below `parent`, if there is one, and selects `codecId`.
void AddCodecSelectorParam(Tessaro::IVWriter& writer, const StreamNames& stream, const RX::ItemRef& parent,
                           u32 codecId);

void AddRenderDeepColorParam(const ParamHelper& helper, const RX::ItemRef& group, bool checked);
void AddBitDepthParam(const ParamHelper& helper, const RX::ItemRef& tab, const RX::ItemRef& group);

} // namespace ZELWrapper
