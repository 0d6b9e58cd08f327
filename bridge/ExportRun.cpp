#include "bridge/ExportRun.h"

#include "bridge/AudioNegotiation.h"
#include "bridge/Markers.h"
#include "bridge/PixelFormats.h"
#include "bridge/SessionFile.h"
#include "bridge/VideoNegotiation.h"
#include "platform/foundation/CheckedArithmetic.h"
#include "services/Diagnostics.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/WriterExtensions.h"

namespace ZELWrapper {

using namespace Tessaro;

ExportRun::ExportRun(const ExportContext& context, const ExportRequest& request, RenderCompletions& completions)
    : mContext(context), mRequest(request), mCompletions(completions)
{
}

HostResult ExportRun::Export()
{
    Open();
    Negotiate();
    Describe();
    return WritePasses();
}

// The suites were acquired as the run was made.
void ExportRun::Open()
{
    const std::u16string path = QueryOutputPath(mFileSuite, mRequest.fileObject, {});
    mPipeline = OpenPipeline(mContext, path, "Push Pipeline creation failed. Error code: 20");
    if (const auto options = Query<IVWriterExportOption>(&mContext.writer))
        options->SetExportOption(mRequest.exportOption);
}

// The host renders just what the writer takes, so that nothing is scaled or resampled later.
void ExportRun::Negotiate()
{
    NegotiateFrameFormat();
    mFourCC = SelectedFourCC(mContext.writer);
    CreateSessionFile(mContext.host, mContext.writer);
    AgreeOnFrameRate();
    mPixelAspect = NegotiatePixelAspectRatio(*mPipeline);
    if (mRequest.audio)
        mSampleRate = AgreeOnSampleRate(mContext.writer, AudioFormat().sampleRate);
}

// The host's renderer is made before the source is described.
void ExportRun::Describe()
{
    FindFrameRange();
    mVideoRenderer.emplace(mSequenceRenderSuite, mContext.host.exporterID, mTicksPerFrame, mTilebufSuite,
                           mCompletions);

    const auto input = FetchOrThrow(mPipeline, &IVPipeline::GetInputProperties);
    DescribeVideo(*input);
    if (mRequest.audio)
        DescribeAudio(*input);
    TransferMarkers(mContext, mRequest);
    mPassCount = CountPasses();
    MakeFrameRenderer();
}

HostResult ExportRun::WritePasses()
{
    HostResult result = kHostOK;
    for (u32 number = 1; number <= mPassCount && result == kHostOK; ++number)
        result = WritePass(number);
    return result;
}

void ExportRun::NegotiateFrameFormat()
{
    mFrameSize = NegotiateFrameSize(*mPipeline, mSource.FrameSize());
    mFieldType = NegotiateFieldType(*mPipeline);
    mEnginePixelFormat = NegotiatePixelFormat(*mPipeline);
    mHighBitDepth = QueryHighBitDepthSupport(mContext.writer);
    if (mFrameSize.width == 0 || mFrameSize.height == 0)
        throw ExportFailure{kErrIncompatibleFrameSize, "The frame size is zero."};
}

void ExportRun::AgreeOnFrameRate()
{
    mTicksPerFrame =
        NegotiateFrameRate(mContext.writer, *mPipeline, mSource.FramesPerSecond()).GetTicksPerFrame();
    if (mTicksPerFrame == 0)
        throw ExportFailure{kErrIncompatibleFrameRate, "The frame rate is zero."};
}

void ExportRun::FindFrameRange()
{
    const auto nearestFrame = [&](HostTicks time) {
        return WithinTheClock(CheckedAdd(time, mTicksPerFrame / 2)) / mTicksPerFrame;
    };
    // So that every offset from the start fits, of a marker as of a frame.
    WithinTheClock(CheckedSubtract(mRequest.end, mRequest.start));
    mRange = {nearestFrame(mRequest.start), nearestFrame(mRequest.end)};
    if (mRange.Count() <= 0)
        FailWithZeroDuration(mContext.errors, "The source medium is of zero duration. Error code: 20");
}

void ExportRun::DescribeVideo(IVInputProperties& input) const
{
    const auto duration = TessTimeCode::Count(mRange.Count());
    input.SetFrameSize(mFrameSize.width, mFrameSize.height);
    input.SetFrameRate(static_cast<f32>(mxomediatypes::FrameRate::Create(mTicksPerFrame).GetValue()));
    input.SetVideoDuration(&duration);
    input.SetVideoValue(0);
    input.SetPixelFormat(mEnginePixelFormat);
    if (const auto extended = Query<IVInputProperties2>(&input))
        extended->SetPixelAspectRatio(mPixelAspect.numerator, mPixelAspect.denominator);
}

// The sample rate was agreed on before; the writer is asked again, now that it knows the other choices.
void ExportRun::DescribeAudio(IVInputProperties& input)
{
    IVWriter& writer = mContext.writer;
    const f64 framesPerSecond = static_cast<f64>(mTicksPerSecond) / static_cast<f64>(mTicksPerFrame);

    AudioFormat format;
    const u32 sequenceChannelType = mSource.ChannelType();
    format.sampleType = NegotiateAudioSampleType(writer, format.sampleType);
    format.channelType = AgreeOnChannelType(mContext, sequenceChannelType, nullptr,
                                            "Getting audio channel type failed. Error code: 20");
    format.sampleRate = AgreeOnSampleRate(writer, mSampleRate);
    format.samplesPerChunk = QueryAudioChunkSize(writer, framesPerSecond, format.sampleRate);
    format.interleaved = QueryAudioInterleave(writer);

    const f64 seconds = static_cast<f64>(mRange.Count()) / framesPerSecond;
    mAudio.emplace(format, mRequest.start, static_cast<i64>(seconds * format.sampleRate + 0.5));
    ConfigureAudioInput(format, mRange.Count(), /*totalSamples=*/0, input);
}

void ExportRun::MakeFrameRenderer()
{
    const PMPixelFormat format =
        ChooseConvertPixelFormat(mEnginePixelFormat, mFourCC, mHighBitDepth, mFrameSize.height);
    const auto layout = FrameLayout::Of(format, mFrameSize);
    if (!layout)
        throw ExportFailure{kErrIncompatibleFrameSize, "The frame is too large for a buffer."};

    std::vector<ExportFrameBuffer> buffers;
    for (u32 left = FramePoolSize(mFrameSize); left > 0; --left) {
        if (!buffers.emplace_back(layout->bufferBytes, mTilebufSuite, mCreatorSuite).Pixels())
            throw ExportFailure{kErrMemoryNotAvailable, "A frame buffer could not be created."};
    }

    RenderPlan plan{.range = mRange,
                    .layout = *layout,
                    .renderPixelFormats =
                        BuildRenderPixelFormatList(mContext.renderDeepColor, IsVUYATarget(format)),
                    .pixelAspect = mPixelAspect,
                    .fieldType = mFieldType,
                    .highBitDepth = mHighBitDepth,
                    .maximumQuality = mRequest.renderLevelFlag};
    mRenderer.emplace(*mVideoRenderer, mTilebufSuite, std::move(plan), std::move(buffers));
}

u32 ExportRun::CountPasses() const
{
    const auto passesOf = [&](bool exported, u32 streamKind) {
        return exported ? ValueOr(1, &mContext.writer, &IVWriter::GetPassCount, streamKind) : 1;
    };
    return std::max({1u, passesOf(mRequest.video, kVideoStream), passesOf(mRequest.audio, kAudioStream)});
}

// Taking a failure for a no would leave the stream out of a file that is then called finished.
bool ExportRun::PassTakes(u32 streamKind, u32 number) const
{
    VRESULT result = kOK;
    const bool takes = IsStreamInPass(mContext.writer, streamKind, number, &result);
    if (!takes && Failed(result))
        throw ExportFailure{result, "The writer could not tell what the pass takes."};
    return takes;
}

HostResult ExportRun::WritePass(u32 number)
{
    const PassProgress progress(mProgressSuite, mContext.host.exporterID, number, mPassCount);
    progress.Announce();

    const bool takesAudio = mRequest.audio && PassTakes(kAudioStream, number);
    const bool takesVideo = mRequest.video && PassTakes(kVideoStream, number);
    // The audio renderer is made before the pass begins, and let go of before a failed pass is ended.
    std::optional<OpenPass> pass;
    std::optional<AudioFeed> audio;
    if (takesAudio)
        audio.emplace(mAudioSuite, mContext.host.exporterID, *mAudio);

    pass.emplace(*mPipeline, number, OpenPass::EndLock::kPluginMutex,
                 "Pipeline BeginWriting failed. Error code: 20");
    if (takesVideo)
        mRenderer->StartPass();
    HostResult result = WriteFrames(takesVideo, audio ? &*audio : nullptr, progress);
    if (result != kHostCancelled && mRenderer->HasFailed())
        result = kHostInternalError;
    return pass->End(result, "Internal Error. Error code: 20");
}

HostResult ExportRun::WriteFrames(bool video, AudioFeed* audio, const PassProgress& progress)
{
    for (i64 frame = mRange.start; frame < mRange.end; ++frame) {
        if (const HostResult stop = WriteFrame(frame, video, audio, progress))
            return stop;
    }
    return kHostOK;
}

// One frame with its audio, and 0 to go on. The two reports of progress and the stop tests between them are the
// design, and so is their order, which decides what a cancel leaves written: a frame that was pushed is still
// reported, and once the renderer has stopped nothing further is written or reported, as though the next frame
// were waited for.
HostResult ExportRun::WriteFrame(i64 frame, bool video, AudioFeed* audio, const PassProgress& progress)
{
    const auto lost = [] {
        TraceError("Could not get the requested frame.", kHostFrameUnavailable);
        return kHostFrameUnavailable;
    };
    if (audio && AudioLeadsFrames() && !mRenderer->IsStopped())
        WriteAudioOf(frame, *audio, "Writing audio samples failed. Error code: 20");
    if (video && !PushFrame(frame))
        return lost();
    if (const HostResult stop = progress.Update(frame - mRange.start, mRange.Count()))
        return stop;
    if (mRenderer->IsStopped())
        return lost();

    if (audio && !AudioLeadsFrames())
        WriteAudioOf(frame, *audio, "Writing audio sample failed. Error code: 20");
    if (mRenderer->IsStopped())
        return lost();
    return progress.Update(frame - mRange.start, mRange.Count());
}

bool ExportRun::PushFrame(i64 frame)
{
    return mRenderer->WithFrame(frame, [&](void* pixels, FrameLayout layout) {
        const auto time = TessTimeCode::Count(frame - mRange.start);
        CheckStep(mPipeline->PushData(kVideoStream, 0, &pixels, &layout.frameBytes, &layout.rowBytes, &time, 0),
                  "Write sample failed. Error code: 20");
    });
}

// Every frame carries one chunk, and the last carries all that is left.
void ExportRun::WriteAudioOf(i64 frame, AudioFeed& audio, std::string_view trace)
{
    const bool isLast = frame == mRange.end - 1;
    while (!audio.IsDone()) {
        CheckStep(audio.WriteAudioChunk(*mPipeline), trace);
        if (!isLast)
            break;
    }
}

// A Windows Media writer is given each frame's audio before the frame, in chunks rounded up to whole samples
// (`QueryAudioChunkSize`), so that it never holds a frame whose audio has not come.
bool ExportRun::AudioLeadsFrames() const
{
    return mFourCC == kFourCCWindowsMedia;
}

} // namespace ZELWrapper
