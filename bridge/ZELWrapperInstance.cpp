/*
 * Joins one open exporter to its writer. `Init` has the engine make the writer, wraps it in the
 * parameters and points the notification sink at them. Summaries and exports then work through
 * those parameters, so they need an `Init` that got that far. An export picks one of two kinds of
 * run and turns an `ExportFailure` into a result for the host.
 */
#include "bridge/ZELWrapperInstance.h"

#include "bridge/AudioOnlyRun.h"
#include "bridge/ExportRun.h"
#include "platform/framework/DirectoryRegistry.h"
#include "services/Diagnostics.h"
#include "services/WriterQueries.h"
#include "tessaro/host/ParamSuites.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

VInterfacePtr<IVServicesManager> MakeServicesManager(const RunningEngine& running, const void* hostData)
{
    // The address of the instance goes along as host data. If the engine makes no manager of its
    // own for it, the engine's shared one is used.
    const auto own =
        Fetch(&running.Engine(), &IVTranscoderEngine6::CreateServicesManager, reinterpret_cast<u64>(hostData));
    return own ? own : Retain(&running.Services());
}

} // namespace

ZELWrapperInstance::ZELWrapperInstance(RunningEngine running, const HostConnection& host)
    : mRunning(running), mHost(host), mServicesManager(MakeServicesManager(running, this))
{
}

ZELWrapperInstance::~ZELWrapperInstance()
{
    // Cut off first, so that a notification sent while the parameters are being destroyed is
    // refused and does not reach them.
    mSink.SetTarget(nullptr);
    if (mParams && !mRunning.IsRunning())
        mParams->AbandonWriter(); // its code went with the engine
}

void ZELWrapperInstance::Init(u32 fileTypeIndex, u32 writerFileTypeIndex)
{
    VInterfacePtr<IVUnknown> created;
    // A failure up to the selection of the file type returns quietly. `mParams` stays null, and
    // `HasWriter` then answers false.
    if (mRunning.Engine().CreatePushWriter(fileTypeIndex, created.Put(), mServicesManager.get()) != kOK)
        return;
    const auto writer = Query<IVWriter>(created);
    if (!writer || writer->SelectFileType(writerFileTypeIndex) != kOK)
        return;

    const ParamContext context{mHost, mRunning.Engine(), *mServicesManager,
                               [this](VRESULT code) { mErrors.ReportEngineError(code); }};
    mParams = std::make_unique<ExporterParams>(context, writer, writerFileTypeIndex, &mSink);
    // The target is set before subscribing, because the sink refuses notifications that arrive
    // without one.
    mSink.SetTarget(mParams.get());
    mParams->Subscribe();
}

RX::ContainerRef ZELWrapperInstance::AcquireParamContainer() const
{
    RX::IExporterParamContainer* container = nullptr;
    mHost.AcquireSuite<ExportPrivateParamSuite>().GetParamContainer(mHost.exporterID, &container);
    return RX::ContainerRef::Retain(container);
}

ExportContext ZELWrapperInstance::Context() const
{
    return {.host = mHost,
            .engine = mRunning.Engine(),
            .errors = mErrors,
            .writer = mParams->Writer(),
            .writerFileTypeIndex = mParams->WriterFileTypeIndex(),
            .renderDeepColor = mParams->RenderDeepColor()};
}

BriefSummary ZELWrapperInstance::GenerateSummary()
{
    IVWriter& writer = mParams->Writer();
    const auto parameters = ParametersOf(writer);
    // The stored group may lie beyond what the writer has now: group 3 of 3 is out of range and
    // becomes 0. A count of 0 also resets it.
    if (parameters && mParams->CurrentGroup() >= ValueOr(0, parameters, &IVWriterParameters::GetGroupCount))
        mParams->SetCurrentGroup(0);
    const std::u16string folder = KSB::DirectoryRegistry::FindDirectory(KSB::DirectoryRegistry::kApplication);
    return GenerateBriefSummary(folder, writer, mParams->CurrentGroup());
}

HostResult ZELWrapperInstance::ExportFromWriter(const ExportRequest& request)
{
    // Cleared first, so that the code left behind belongs to this export and not to an earlier
    // one.
    mLastError = kOK;
    try {
        // Only audio without video takes the short way; a request for both goes to `ExportRun`.
        if (request.audio && !request.video)
            return AudioOnlyRun(Context(), request).ExportAudioOnly();
        return ExportRun(Context(), request, mCompletions).Export();
    } catch (const ExportFailure& failure) {
        mLastError = failure.code;
        // A failure may carry `kOK`. It is then not reported as an engine error, but its result
        // still goes back to the host.
        if (failure.code != kOK)
            mErrors.ReportEngineError(failure.code);
        if (!failure.trace.empty())
            Trace(failure.trace);
        return failure.result;
    }
}

} // namespace ZELWrapper
