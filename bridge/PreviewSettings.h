#pragma once

#include "bridge/ExportContext.h"

namespace ZELWrapper {

/// Fills in the formats and the bitrate that an export would produce, by negotiating as it would.
/// `kHostUnsupported` when the engine gives no pipeline to do that with.
HostResult QueryPreviewSettings(const ExportContext& context, exQueryOutputSettingsRec& record);

} // namespace ZELWrapper
