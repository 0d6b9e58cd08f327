#pragma once

#include "bridge/ExportContext.h"

namespace ZELWrapper {

/// Adds the markers of the exported range to the writer's timeline. A host without marker or time suite, and a
/// writer without a timeline, get none; a marker whose start or duration no time code holds is left out.
void TransferMarkers(const ExportContext& context, const ExportRequest& request);

} // namespace ZELWrapper
