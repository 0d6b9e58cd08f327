#pragma once

#include "params/HostNodes.h"
#include "params/WriterSettings.h"

namespace ZELWrapper {

/// Brings the parameters of a version 1 set up to date, in place. Such a set knows some properties by ids that
/// have since changed, holds frame rates as codes or frames per second, and lacks the drop-frame choice.
/// Answers whether anything changed. Without the host's maker of nodes the frame rates, whose rules make
/// parameters, are left as they are, and the other rules still run.
bool UpgradeExporterParams(const WriterSettings& settings, const ListRef& list);

} // namespace ZELWrapper
