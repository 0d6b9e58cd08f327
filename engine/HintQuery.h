#pragma once

#include "engine/PipelineConfiguration.h"

namespace Tessaro {

/// The arguments of `IVPipeline::GetHint`, which every plug-in that is asked receives unchanged.
struct HintRequest {
    u32 id;
    const void* input;
    void* output;
    u32* outputSize;
    void* preferred;
    u32* preferredSize;
};

/// The first of these that has an answer gives it: the host's hint service, the filters, the writer. Without a
/// writer the well-known ids have a default. `services` may be null.
VRESULT QueryHint(const PipelineConfiguration& configuration, IVServicesManager* services,
                  const HintRequest& request);

} // namespace Tessaro
