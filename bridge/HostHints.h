// The hint services, answered by the host. Their context is the exporter instance whose writer asks.
#pragma once

#include "tessaro/HintServices.h"

namespace ZELWrapper {

void OverrideHintServices(Tessaro::VHintServices01& hints);
void OverrideAdvanceHintServices(Tessaro::VAdvanceHintServices00& hints);

} // namespace ZELWrapper
