#pragma once

#include "tessaro/Engine.h"
#include "tessaro/ZELWrapper.h"
#include "tests/support/PluginFixture.h"

namespace Tessaro::Testing {

/// Starts the engine as a host does, through the directory registry and `ZELWrapper::Initialize`. Script and
/// install first, then call `StartBridge`. Release every instance before this is destroyed.
class BridgeFixture : public PluginFixture {
protected:
    BridgeFixture() { ::Initialize(); }

    ~BridgeFixture() override
    {
        StopBridge();
        ::Terminate();
    }

    /// Does nothing the second time. The calls of discovery are not left in the recording.
    void StartBridge()
    {
        if (std::exchange(mStarted, true))
            return;
        ZELWrapper::Initialize();
        Calls().Clear();
    }

    void StopBridge()
    {
        if (std::exchange(mStarted, false))
            ZELWrapper::Shutdown();
    }

private:
    bool mStarted = false;
};

} // namespace Tessaro::Testing
