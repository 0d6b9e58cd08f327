#pragma once

#include "tests/support/BridgeFixture.h"
#include "tests/support/RecordedHost.h"
#include "tests/support/TraceLog.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {

/// The host's calls are recorded, and the trace is kept. To withhold a suite, make its acquisition fail.
class InstanceFixture : public BridgeFixture {
protected:
    static constexpr HostTicks kSecond = kHostTicksPerSecond;

    InstanceFixture()
    {
        mStdParms = RecordedHost(mStdParms);
        mSequence.format = {.width = 16, .height = 8, .ticksPerFrame = kSecond / 2, .duration = kSecond};
    }

    Lines mTraces;

private:
    const TraceLog mTraceLog{mTraces};
};

} // namespace Tessaro::Testing
