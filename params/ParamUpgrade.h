#pragma once

#include "params/HostNodes.h"
#include "params/WriterSettings.h"

namespace ZELWrapper {

/// Brings the parameters of a version 1 set up to date, in place. Such a set knows some properties by ids that
/// have since changed, holds frame rates as codes or frames per second, and lacks the drop-frame choice.
/// Answers whether anything changed. Only a rule that makes a parameter needs the host's maker of nodes, and
/// throws without one.
bool UpgradeExporterParams(const WriterSettings& settings, const ListRef& list);

} // namespace ZELWrapper
