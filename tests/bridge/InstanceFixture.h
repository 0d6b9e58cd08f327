#pragma once

#include "platform/framework/Trace.h"
#include "platform/host/Exporter.h"
#include "tests/support/BridgeFixture.h"
#include "tests/support/CustomSequence.h"
#include "tests/support/RecordedHost.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {

/// One exporter of the scripted writer, in the recorded host. To withhold a suite, make its acquisition fail.
class InstanceFixture : public BridgeFixture, Host::Listener {
protected:
    static constexpr HostTicks kSecond = kHostTicksPerSecond;

    InstanceFixture()
    {
        mSequence.format = {.width = 16, .height = 8, .ticksPerFrame = kSecond / 2, .duration = kSecond};
        mSequence.fill = [](const Host::AudioBlock&) { return kHostOK; };
        mxocore::debug::SetTraceLevel("ZELWrapper", 6);
        mxocore::debug::SetTraceSink([this](std::string_view line) { mTrace += line; });
    }

    ~InstanceFixture() override
    {
        mExporter.reset();
        StopBridge();
        mxocore::debug::SetTraceSink(nullptr);
    }

    std::vector<Host::FileType> FileTypes()
    {
        StartBridge();
        std::vector<Host::FileType> fileTypes;
        ZELWrapper::GetWriterList(fileTypes);
        return fileTypes;
    }

    Host::Exporter MakeExporter(const Host::FileType& fileType, Host::Sequence& sequence)
    {
        return {fileType, sequence, *this, mStdParms};
    }

    /// Replaces `mExporter`. The recording starts anew with the making of its instance.
    Host::Exporter& Open(const Host::FileType& fileType)
    {
        mExporter.reset();
        Calls().Clear();
        Host::Listener& listener = *this;
        return mExporter.emplace(fileType, mSequence, listener, mStdParms);
    }
    Host::Exporter& Open() { return Open(FileTypes().at(0)); }

    WriterState& Writer() const { return mWriter.writers.Newest(); }

    exportStdParms mStdParms = RecordedHost(Host::StandardParameters());
    Host::CustomSequence mSequence;
    std::optional<Host::Exporter> mExporter;
    std::vector<Host::Event> mEvents;
    std::string mTrace;

private:
    void OnEvent(const Host::Event& event) override { mEvents.push_back(event); }
};

} // namespace Tessaro::Testing
