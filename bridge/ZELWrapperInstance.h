#pragma once

#include "bridge/ExportContext.h"
#include "bridge/RenderCompletions.h"
#include "bridge/RunningEngine.h"
#include "bridge/SourceInfo.h"
#include "bridge/WriterNotificationSink.h"
#include "params/ExporterParams.h"
#include "summary/BriefSummary.h"

#include <memory>

namespace ZELWrapper {

/// One exporter that the host has open: a writer, its parameters and the way back to the host.
/// Exporter thread only.
class ZELWrapperInstance {
public:
    ZELWrapperInstance(RunningEngine running, const HostConnection& host);
    ~ZELWrapperInstance();

    /// Makes the writer and sets it up. One that cannot be made leaves the instance without; one that fails
    /// while it is set up throws.
    void Init(u32 fileTypeIndex, u32 writerFileTypeIndex);

    /// Whether there is a writer, and its library is still loaded. All below but `Source` need that.
    bool HasWriter() const { return mParams && mRunning.IsRunning(); }

    void Connect(const HostConnection& host) { mHost = host; }
    /// The container that the host keeps for the connected exporter; empty when it has none.
    RX::ContainerRef AcquireParamContainer() const;

    SourceInfo& Source() { return mSource; }
    ExporterParams& Params() { return *mParams; }
    ExportContext Context() const;

    BriefSummary GenerateSummary();
    HostResult ExportFromWriter(const ExportRequest& request);
    /// The engine's code behind the last export's failure.
    Tessaro::VRESULT GetLastErrorVRESULT() const { return mLastError; }

private:
    RunningEngine mRunning;
    HostConnection mHost;
    SourceInfo mSource{mHost};
    /// Its host data is this instance, which is how a writer's hint service finds the export that it serves.
    Tessaro::VInterfacePtr<Tessaro::IVServicesManager> mServicesManager;
    ErrorReporter mErrors{mHost, mServicesManager.get()};
    MyWriterNotificationSink mSink;
    std::unique_ptr<ExporterParams> mParams;
    /// The host may deliver a render as long as the exporter is open, also once its export has returned.
    RenderCompletions mCompletions;
    Tessaro::VRESULT mLastError = Tessaro::kOK;
};

} // namespace ZELWrapper
