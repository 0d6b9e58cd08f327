#pragma once

#include "bridge/ExportContext.h"
#include "bridge/SourceInfo.h"

namespace ZELWrapper {

/// Fills in the formats and the bitrate that an export would produce, by negotiating as it would. `source` is
/// the instance's, which keeps the suites that it acquires first. `kHostUnsupported` when the engine gives no
/// pipeline to do that with.
HostResult QueryPreviewSettings(const ExportContext& context, SourceInfo& source,
                                exQueryOutputSettingsRec& record);

} // namespace ZELWrapper
