/*
 * Carries out a transcode in one blocking call by feeding the sources into a push pipeline that a
 * preset has set up. The preset yields the writer, the writer's streams decide which sources are
 * used, and the sources' formats go into the input properties before passes are counted and the
 * output is named. The passes then run one after another, with video frames and audio chunks
 * pushed in turn. Later steps rely on members that earlier ones filled, so their order matters.
 * Failures travel as exceptions to the guard in the entry function, which turns them into result
 * codes.
 */
#include "engine/PushTranscode.h"

#include "engine/SourceChecks.h"
#include "engine/SourceFeeds.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/InfoIds.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/support/SizeQuery.h"

#include <array>
#include <cmath>
#include <optional>

namespace Tessaro {
namespace {

template <class Feed>
bool IsActive(const std::optional<Feed>& feed)
{
    return feed && feed->IsActive();
}

/// Whether the writer has a stream of that kind. Throws when it does not give its settings.
bool QueryStreamFlag(IVWriter& writer, u32 streamKind)
{
    const auto settings = FetchOrThrow(&writer, &IVWriter::GetParameters);
    return static_cast<bool>(Fetch(settings, &IVWriterParameters::GetStream, streamKind));
}

/// Asked of the pipeline, as its other questions are. The answer's first byte decides, whatever the result.
bool DoesPassTake(IVPipeline& pipeline, u32 streamKind, u32 pass)
{
    const u32 id = streamKind == kVideoStream ? kInfoPassTakesVideo : kInfoPassTakesAudio;
    // Starts as zeros, so a question that the pipeline leaves unanswered counts as a no.
    std::array<u8, sizeof(u32)> answer{};
    u32 size = sizeof answer;
    pipeline.GetHint(id, &pass, answer.data(), &size, nullptr, nullptr);
    return answer[0] != 0;
}

void RemoveWriterStream(IVWriter& writer, u32 streamKind)
{
    Check(FetchOrThrow(&writer, &IVWriter::GetParameters)->RemoveStream(streamKind));
}

/// One transcode. Every failure is thrown; a pass that fails is never ended, so its output is not finished.
class Transcode {
public:
    Transcode(IVTranscoderEngine2& engine, const TranscodeRequest& request)
        : mRequest(request), mPipeline(FetchOrThrow(&engine, &IVTranscoderEngine2::CreatePushPipeline))
    {
    }

    void Run(std::u16string_view sideFileText)
    {
        LoadPreset();
        OpenSources();
        DescribeSources();
        Check(mPipeline->SetOutputPath(mRequest.outputPath));
        CreateSessionFile();
        WriteSideFile(sideFileText);
        // Passes are numbered from 1. Their count is final only after DescribeSources, which
        // raises it to what the writer asks for.
        for (u32 done = 0; done < mPassCount; ++done)
            WritePass(done + 1);
    }

private:
    void LoadPreset()
    {
        Check(mPipeline->LoadPreset(mRequest.presetStream, nullptr));
        // A preset may name no format: then the pipeline has no writer.
        mWriter = Query<IVWriter>(Fetch(mPipeline, &IVPipeline::GetComponent, kWriterComponent, 0));
        // The later steps dereference the writer without a check of their own, so the run must
        // stop here if there is none.
        Require(static_cast<bool>(mWriter), kErrPresetNotSupplied);
    }

    void OpenSources()
    {
        // A stream stays only if the writer has it and the request feeds it. With a video-only
        // preset and both sources given, the audio source is ignored and no audio feed is made.
        const bool withVideo = KeepStreamIfFed(kVideoStream, mRequest.video);
        const bool withAudio = KeepStreamIfFed(kAudioStream, mRequest.audio);
        Require(withVideo || withAudio, kErrWriterMediaNotFound);
        if (withAudio)
            mAudio.emplace(*mRequest.audio);
        if (withVideo)
            mVideo.emplace(*mRequest.video);
    }

    /// Whether the writer has that stream afterwards.
    bool KeepStreamIfFed(u32 streamKind, const IVUnknown* source)
    {
        const bool present = QueryStreamFlag(*mWriter, streamKind);
        if (present && !source)
            RemoveWriterStream(*mWriter, streamKind);
        return present && source;
    }

    void DescribeSources()
    {
        // The formats of both sources are in the input properties before PlanVideo and PlanAudio
        // ask the pipeline about passes and chunk size.
        const auto input = FetchOrThrow(mPipeline, &IVPipeline::GetInputProperties);
        if (mAudio)
            ValidateAudioSource(mAudio->Info(), *mPipeline, *input);
        if (mVideo) {
            ValidateVideoSource(mVideo->Info(), SelectedFourCC(*mWriter), *mPipeline, *input);
            PlanVideo(*input);
        }
        if (mAudio)
            PlanAudio(*input);
    }

    void PlanVideo(IVInputProperties& input)
    {
        mVideo->SetRange(mRequest.videoStart, mRequest.videoEnd);
        const auto duration = TessTimeCode::Length(std::llround(mVideo->Info().length));
        Check(input.SetVideoDuration(&duration));
        AllowPassesFor(kVideoStream);
    }

    void PlanAudio(IVInputProperties& input)
    {
        mAudio->SetRange(mRequest.audioStart, mRequest.audioEnd);
        AllowPassesFor(kAudioStream);
        const AudioInfo& audio = mAudio->Info();
        const u32 chunk = ComputeAudioChunkSamples(audio, mVideo ? &mVideo->Info() : nullptr, *mPipeline);
        mAudio->SetChunkSamples(chunk);
        Check(input.SetAudioDuration(&audio.duration));
        Check(input.SetAudioChunkSize(chunk));
    }

    void AllowPassesFor(u32 streamKind)
    {
        // Both streams go through the same passes, so the larger count wins: 2 for video and 1 for
        // audio make two passes. DoesPassTake then tells which pass leaves a stream out.
        mPassCount = std::max(mPassCount, ValueOrThrow(mPipeline, &IVPipeline::GetPassCount, streamKind));
    }

    void CreateSessionFile()
    {
        if (!HasSessionFile(SelectedFourCC(*mWriter)))
            return;
        const auto session = Query<IVCodecSessionFile>(CurrentCodecOf(*mWriter, kVideoStream));
        // A codec without this interface simply gets no session file; the transcode goes on.
        if (!session)
            return;
        // The name that the writer reports goes before the requested path, which serves only when
        // that name is empty. The ending is added to whichever was chosen.
        std::u16string path = TextOf(Query<IVWriterOutputFiles>(mWriter), &IVWriterOutputFiles::GetOutputName);
        if (path.empty())
            path = mRequest.outputPath;
        session->CreateSessionFile((path + kSessionFileEnding).c_str());
    }

    void WriteSideFile(std::u16string_view text)
    {
        if (text.empty())
            return;
        const auto sideFile = Query<IVSideFileWriter>(Fetch(mWriter, &IVWriter::GetNativeProfileConverter));
        const auto pipeline = Query<IVPushPipeline5>(mPipeline);
        if (sideFile && pipeline) {
            const auto timeline = Fetch(pipeline, &IVPushPipeline5::GetTimeline);
            sideFile->WriteSideFile(std::u16string(text).c_str(), timeline.get(), nullptr, nullptr);
        }
    }

    void WritePass(u32 pass)
    {
        // Both questions come before either source moves.
        const bool takesVideo = mVideo && DoesPassTake(*mPipeline, kVideoStream, pass);
        const bool takesAudio = mAudio && DoesPassTake(*mPipeline, kAudioStream, pass);
        // A feed whose stream this pass does not take is still told, so that it becomes inactive
        // and its range goes back to the start for the progress figure.
        if (mVideo)
            mVideo->BeginPass(takesVideo);
        if (mAudio)
            mAudio->BeginPass(takesAudio);
        if (mRequest.blob && mRequest.blobSize != 0)
            Check(QueryOrThrow<IVPushPipeline2>(mPipeline)->SetBlob(mRequest.blob, mRequest.blobSize));

        Check(mPipeline->BeginPass(pass, kPassWriting));
        // One round pushes at most one frame and one chunk, which keeps the two streams moving
        // together; when one runs out, the other goes on alone. A feed learns that it is done in a
        // step that pushes nothing, so 3 frames in a range take 4 steps. A pass that takes neither
        // stream skips the loop but is still begun and ended.
        while (IsActive(mVideo) || IsActive(mAudio)) {
            if (IsActive(mVideo))
                mVideo->Step(*mPipeline);
            if (IsActive(mAudio))
                mAudio->Step(*mPipeline);
            ReportTranscodeProgress(pass);
        }
        Check(mPipeline->EndPass(pass));
    }

    void ReportTranscodeProgress(u32 pass) const
    {
        if (mRequest.progress)
            mRequest.progress->OnProgress(PercentDone(pass));
    }

    /// Goes by frames where there are any. The included end of a range would take the last step past 100.
    f64 PercentDone(u32 pass) const
    {
        // OpenSources guarantees at least one feed, so a missing audio feed means that there is
        // video. Audio is the measure when video is absent or its range has no length.
        const bool byFrames = !mAudio || (mVideo && mVideo->Range().Length() != 0);
        const FeedRange& range = byFrames ? mVideo->Range() : mAudio->Range();
        const auto total = static_cast<f32>(mPassCount * range.Length());
        // A range whose start and end coincide has length 0 and would cause a division by zero.
        if (total == 0)
            return 0;
        // Finished passes count as whole ranges. With two passes over a length of 100, 50 frames
        // into the second gives (100 + 50) / 200 * 100 = 75.
        return std::min(((pass - 1) * range.Length() + range.Done()) / total * 100, 100.0);
    }

    // A reference, so the caller's request has to outlive this object; it does, as the object
    // lives only within RunPushTranscode.
    const TranscodeRequest& mRequest;
    VInterfacePtr<IVPushPipeline> mPipeline;
    VInterfacePtr<IVWriter> mWriter;
    std::optional<VideoSourceFeed> mVideo;
    std::optional<AudioSourceFeed> mAudio;
    u32 mPassCount = 1; ///< Even a writer that asks for no pass needs one to make its file.
};

} // namespace

VRESULT RunPushTranscode(IVTranscoderEngine2& engine, const TranscodeRequest& request,
                         std::u16string_view sideFileText)
{
    if (!request.presetStream || !request.outputPath || (!request.video && !request.audio))
        return kErrNullArgument;
    // The constructor throws too when no pipeline can be made, so the object is built inside the
    // guard.
    return Guarded([&] { Transcode(engine, request).Run(sideFileText); }, kErrUnknown);
}

} // namespace Tessaro
