#pragma once

#include "engine/InputProperties.h"
#include "engine/Timeline.h"
#include "tests/support/PluginSandbox.h"

#include <gtest/gtest.h>

namespace Tessaro::Testing {

/// A sandbox with the preset reader and one scripted writer, "writer.vwr". The plug-ins hand out the engine's
/// own timelines and input properties.
class PluginFixture : public testing::Test {
protected:
    PluginFixture()
    {
        mSandbox.InstallPresetReader();
        Makers().timeline = [](IVServicesManager* services) { return Make<CVTimeline>(services); };
        Makers().inputProperties = [](IVServicesManager* services) {
            return Make<CVInputProperties>(services);
        };
    }

    PluginSandbox mSandbox;
    WriterScript& mWriter = mSandbox.InstallWriter();
};

} // namespace Tessaro::Testing
