// How a job's post-encode commands learn what was written.
#pragma once

#include "engine/PipelineConfiguration.h"

namespace Tessaro {

/// Hands `writer` to each enabled command that asks for it.
void OfferWriterToCommands(const ComponentList& commands, IVWriter& writer);

/// Executes the commands in order, enabled or not, and answers the first failure, which ends the run. Those
/// that ask are first told the names of the files that `writer` made.
VRESULT ExecuteCommands(const ComponentList& commands, IVUnknown& writer);

} // namespace Tessaro
