#pragma once

#include "platform/host/Exporter.h"
#include "tessaro/Engine.h"
#include "tessaro/ZELWrapper.h"
#include "tests/support/CustomSequence.h"
#include "tests/support/PluginFixture.h"

namespace Tessaro::Testing {

/// A host with one exporter of the scripted writer. Script and install first: the bridge starts when it is
/// first needed, through the directory registry and `ZELWrapper::Initialize`.
class BridgeFixture : public PluginFixture, Host::Listener {
protected:
    BridgeFixture() { ::Initialize(); }

    ~BridgeFixture() override
    {
        mExporter.reset();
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

    std::vector<Host::FileType> FileTypes()
    {
        StartBridge();
        std::vector<Host::FileType> fileTypes;
        ZELWrapper::GetWriterList(fileTypes);
        return fileTypes;
    }

    /// Replaces `mExporter`. The recording starts anew with the making of its instance.
    Host::Exporter& Open(const Host::FileType& fileType)
    {
        mExporter.reset();
        Calls().Clear();
        Host::Listener& listener = *this;
        return mExporter.emplace(fileType, mSequence, listener, mStdParms, mRenderThreads);
    }
    Host::Exporter& Open() { return Open(FileTypes().at(0)); }

    /// One beside `mExporter`, which must go before the fixture does.
    Host::Exporter MakeExporter(const Host::FileType& fileType, Host::Sequence& sequence)
    {
        return {fileType, sequence, *this, mStdParms};
    }

    WriterState& Writer() const { return mWriter.writers.Newest(); }

    exportStdParms mStdParms = Host::StandardParameters();
    u32 mRenderThreads = 0; ///< Of the exporters that `Open` makes; 0 is one for each processor.
    Host::CustomSequence mSequence;
    std::optional<Host::Exporter> mExporter;
    std::vector<Host::Event> mEvents;

private:
    void OnEvent(const Host::Event& event) override { mEvents.push_back(event); }

    bool mStarted = false;
};

} // namespace Tessaro::Testing
