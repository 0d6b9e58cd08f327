/*
 * Holds the steps that export runs are built from: asking for the path, opening the pipeline,
 * settling the audio format, bracketing a pass and reporting progress. A step that fails throws
 * `ExportFailure`, so a run reads as a straight sequence and leaves its cleanup to destructors.
 * The host's wish to stop is no failure: it travels back as a `HostResult`, through
 * `PassProgress::Update` and `OpenPass::End`.
 */
#include "bridge/ExportSteps.h"

#include "bridge/AudioFormat.h"
#include "bridge/AudioNegotiation.h"
#include "platform/framework/Localizer.h"
#include "services/PluginMutex.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

void CheckStep(VRESULT result, std::string_view trace)
{
    if (result != kOK)
        throw ExportFailure{result, trace};
}

void FailWithZeroDuration(const ErrorReporter& errors, std::string_view trace)
{
    errors.ReportError(kHostEventError,
                       Localize("$$$/ZELWrapperInstance/NilDuration=The source medium is of zero duration."));
    // The user has just been told, so the code is 0, which keeps the failure from being reported a
    // second time.
    throw ExportFailure{kOK, trace};
}

HostTicks WithinTheClock(std::optional<HostTicks> ticks)
{
    if (!ticks)
        throw ExportFailure{kErrInvalidArgument, "The range runs off the host's clock."};
    return *ticks;
}

std::u16string QueryOutputPath(const ExportFileSuite& suite, u32 fileObject, std::string_view trace)
{
    std::u16string path;
    const auto query = [&](char16_t* buffer, u32* length) {
        return static_cast<VRESULT>(suite.GetFilePath(fileObject, length, buffer));
    };
    // The host's answer is only compared with 0. A failure carries no engine code and ends the run
    // with `kHostNoOutputPath` instead.
    if (AskText(path, query) != kOK)
        throw ExportFailure{kOK, trace, kHostNoOutputPath};
    return path;
}

VInterfacePtr<IVPushPipeline> OpenPipeline(const ExportContext& context, const std::u16string& path,
                                           std::string_view trace)
{
    // A pipeline without a push writer drops all that it is given, and calls that success.
    if (!Query<IVPushWriter>(&context.writer))
        throw ExportFailure{kErrWriterNotFound, trace};

    VInterfacePtr<IVPushPipeline> pipeline;
    CheckStep(context.engine.CreatePushPipeline(pipeline.Put()), trace);
    CheckStep(pipeline->AddComponent(kWriterComponent, &context.writer, /*enabled=*/1), trace);
    CheckStep(pipeline->SetOutputPath(path.c_str()), trace);
    return pipeline;
}

u32 AgreeOnSampleRate(IVWriter& writer, u32 sampleRate)
{
    const u32 agreed = NegotiateAudioSampleRate(writer, sampleRate);
    if (agreed == 0)
        throw ExportFailure{kErrIncompatibleSampleRate, "The sample rate is zero."};
    return agreed;
}

u32 AgreeOnChannelType(const ExportContext& context, u32 channelType, const char16_t* message,
                       std::string_view trace)
{
    VRESULT result = NegotiateAudioChannelType(context.writer, channelType);
    // A type that comes to no channels counts as a failure even if the writer took it.
    if (result == kOK && ChannelTypeToCount(channelType) == 0)
        result = kErrIncompatibleAudioChannels;
    // This must precede `CheckStep`, which throws and would leave the error manager without the
    // message.
    if (result != kOK)
        context.errors.SetLastError(result, message);
    CheckStep(result, trace);
    return channelType;
}

OpenPass::OpenPass(IVPushPipeline& pipeline, u32 number, EndLock endLock, std::string_view trace)
    : mPipeline(pipeline), mNumber(number), mEndLock(endLock)
{
    // The lock covers the begin alone, not the writing that follows. If the begin fails, the
    // constructor throws and the destructor never runs, so a pass that did not begin is not ended.
    const auto lock = LockPluginsIfSerial();
    CheckStep(mPipeline.BeginPass(number, kPassWriting), trace);
}

OpenPass::~OpenPass()
{
    if (mOpen)
        Close(/*finished=*/false);
}

HostResult OpenPass::End(HostResult result, std::string_view trace)
{
    CheckStep(Close(result == kHostOK), trace);
    return result;
}

VRESULT OpenPass::Close(bool finished)
{
    // Cleared before the attempt, so that when `End` throws over a failed close, the destructor
    // does not end the pass again.
    mOpen = false;
    return Guarded([&] {
        const auto lock = mEndLock == EndLock::kPluginMutex ? LockPluginsIfSerial() : PluginLock();
        // A pipeline that cannot be told how the pass went can only end it.
        const auto withStatus = finished ? nullptr : Query<IVPushPipeline4>(&mPipeline);
        if (!withStatus)
            return mPipeline.EndPass(mNumber);
        return withStatus->EndPassWithStatus(mNumber, kPassAborted);
    });
}

void PassProgress::Announce() const
{
    // The numbers replace placeholders, so a translation may put them in either order.
    std::u16string text = Localize("$$$/ZELWrapperInstance/PassOneOfTwo=Pass @0 of @1");
    StringUtils::ReplaceInString(text, u"@0", StringUtils::ToDecimal(mPass));
    StringUtils::ReplaceInString(text, u"@1", StringUtils::ToDecimal(mPassCount));
    mSuite.SetProgressText(mExporterID, text.c_str());
}

HostResult PassProgress::Update(i64 done, i64 total) const
{
    const auto passes = static_cast<f32>(mPassCount);
    // In pass 2 of 2, with 50 of 100 frames done, this gives 1/2 + 0.5/2 = 0.75. `total` must not
    // be 0.
    const f32 ofPass = static_cast<f32>(done) / static_cast<f32>(total);
    const HostResult answer =
        mSuite.UpdateProgressFraction(mExporterID, static_cast<f32>(mPass - 1) / passes + ofPass / passes);
    // A pause is waited out and answered with 0, so that callers can take any other answer as a
    // stop.
    if (answer != kHostPaused)
        return answer;
    mSuite.WaitWhilePaused(mExporterID);
    return kHostOK;
}

} // namespace ZELWrapper
