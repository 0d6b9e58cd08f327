/*
 * Drives an encode to which the caller pushes media, pass by pass. Pass 1 collects filters,
 * commands and writer into `mComponents` and settles the formats. `PushData` then sends video
 * through the filters and, when the pass writes, hands the results and the audio to the writer.
 * `EndPass` closes the writer and the filters, and on the last pass runs the commands and lets the
 * components go. A job therefore has to begin with pass 1, and `BeginPass` sets the flags and the
 * pass count that the later calls read.
 */
#include "engine/PushPipeline.h"

#include "engine/FormatNegotiation.h"
#include "engine/FrameDump.h"
#include "engine/Timeline.h"
#include "platform/foundation/PathUtilities.h"
#include "tessaro/support/ScopeExit.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {

namespace {

constexpr u32 kFirstPass = 1;
constexpr u32 kVideoStreamIndex = 0;

} // namespace

CVPushPipeline::CVPushPipeline(IVServicesManager* services, IVTranscoderEngine6* engine)
    : PipelineFront(services, engine), mTimeline(Make<CVTimeline>(services)), mDiskSpace(services)
{
}

// Configuration

VRESULT CVPushPipeline::SetOutputPath(const char16_t* path)
{
    return Locked(mLock, [&] {
        return mCore->SetOutputPath(PathUtilities::RemovePathNormalization(&Required(path)).c_str());
    });
}

VRESULT CVPushPipeline::LoadPreset(IVPresetStream* stream, _VHeaderAttributes** header)
{
    return Locked(mLock, [&] { return mCore->LoadPreset(stream, header, /*pushWriter=*/true); });
}

VRESULT CVPushPipeline::SetSettingRecord(u8 a, const u32 values[4], u8 b)
{
    return mCore->SetSettingRecord(a, values, b);
}

VRESULT CVPushPipeline::GetSettingRecord(u8* a, u32 values[4], u8* b)
{
    return mCore->GetSettingRecord(a, values, b);
}

VRESULT CVPushPipeline::GetOutputFrameSize(void*, void*, void*, void*, void* fifth)
{
    return fifth ? kOK : kErrNullArgument;
}

// Beginning a pass

VRESULT CVPushPipeline::BeginPass(u32 pass, u32 flags)
{
    return Locked(mLock, [&] {
        // A plain `EndPass` reports this status; `EndPassWithStatus` replaces it first.
        mEndPassStatus = kPassFinished;
        mPassFlags = flags;
        mPassCount = 1;
        if (HasWritingFlag()) {
            mPassCount = WriterPassCount();
            mDiskSpace.Start(TextOrEmpty(mCore->OutputPath()));
        }

        // Must come before the filters begin, as it fills `mComponents`; later passes reuse what
        // pass 1 collected.
        if (pass == kFirstPass)
            BeginJob();
        Check(mComponents.CallFilters(&IVFilter::BeginPass));
        if (pass == kFirstPass)
            mComponents.CallCommands(&IVPostEncodeCmd::Begin);
        return mComponents.writer ? mComponents.writer->BeginPass(pass) : kOK;
    });
}

u32 CVPushPipeline::WriterPassCount() const
{
    // With 2 video passes and no answer for audio this gives 2. The floor of 1 keeps a count of 0
    // from hiding the last pass from `EndPass`, which compares the two numbers.
    return std::max({1u, ValueOr(1, mCore, &IVPipeline::GetPassCount, kVideoStream),
                     ValueOr(1, mCore, &IVPipeline::GetPassCount, kAudioStream)});
}

void CVPushPipeline::BeginJob()
{
    // Cleared first, so that a failure in preparing the output leaves nothing of an earlier job
    // behind.
    mComponents = {};
    mWriterAudio.reset();
    Check(mCore->PrepareOutput(mPassFlags));
    CollectComponents();
    mSourceVideo = VideoStreamFormat::Of(mCore->InputProperties());
    mSourceAudio = AudioStreamFormat::Of(mCore->InputProperties(), AudioStreamFormat::PushedDefaults());
    // Needs the collected components; the answer is kept for the plane check in
    // `HandsTheWriterEveryPlane`.
    mWriterAudio = NegotiateFormats(*mCore, mComponents, mPassFlags);
}

void CVPushPipeline::CollectComponents()
{
    VInterfacePtr<IVWriter> writer;
    const VRESULT result = mCore->CollectPassComponents(mPassFlags, mComponents, writer);
    if (const auto writerTimeline = Fetch(writer, &IVWriter::GetTimeline))
        CopyTimelineItems(*mTimeline, *writerTimeline);
    mComponents.writer = Query<IVPushWriter>(writer);
    // Checked last, so the timeline is copied and the writer kept even when collecting failed.
    Check(result);
}

// Media

VRESULT CVPushPipeline::PushData(u32 streamKind, u32 streamIndex, void** buffers, u32* size, i32* rowBytes,
                                 const TessTimeCode* time, u32 flags)
{
    return Locked(mLock, [&] {
        return PushBuffer(streamKind, streamIndex, {buffers, size, rowBytes, Required(time), flags});
    });
}

VRESULT CVPushPipeline::PushBuffer(u32 streamKind, u32 streamIndex, const PushedMedia& media)
{
    Require(media.rowBytes != nullptr, kErrInvalidArgument);
    if (IsWritingOnly())
        mDiskSpace.CountPush();
    // Another kind is accepted and ignored, even with null buffers, but `rowBytes` is demanded
    // before that, and a writing-only pass has already counted the push.
    if (!IsStreamKind(streamKind))
        return kOK;

    Require(media.buffers && media.size, kErrNullArgument);
    if (streamKind == kAudioStream)
        return PushAudio(streamIndex, media);
    if (IsFrameDumpOn())
        DumpFrame(media, mSourceVideo);
    return PushVideoThroughChain(media);
}

VRESULT CVPushPipeline::PushAudio(u32 streamIndex, const PushedMedia& audio)
{
    if (!IsWritingOnly() || !mComponents.writer)
        return kOK;
    Require(HandsTheWriterEveryPlane(), kErrInvalidArgument);
    return mAudioReorderer.ForWriter(audio, mSourceAudio)
        .PushTo(*mComponents.writer, kAudioStream, streamIndex);
}

/// A writer that was told of planar audio reads a plane for each channel that it was told of.
bool CVPushPipeline::HandsTheWriterEveryPlane() const
{
    if (!mWriterAudio || mWriterAudio->interleave != kPlanar)
        return true;
    // Interleaved audio is one plane, too few for a writer told of 2 planar channels, while a
    // planar source of 6 channels has enough.
    const u32 planes = mSourceAudio.interleave == kPlanar ? mSourceAudio.channelCount : 1;
    return planes >= mWriterAudio->channelCount;
}

VRESULT CVPushPipeline::PushVideoThroughChain(const PushedMedia& frame)
{
    IVPushWriter* writer = mComponents.writer.get();
    if (mComponents.videoChain.empty()) {
        // Only a frame that goes straight to the writer is not looked at.
        if (writer && HasWritingFlag())
            return frame.PushTo(*writer, kVideoStream, kVideoStreamIndex);
        RequireWholeRows(frame, mSourceVideo.size.height);
        return kOK;
    }
    const auto output = mFilterChain.Run(mComponents.videoChain, frame, mSourceVideo.size.height);
    // The filters have run whatever the pass is for, but their output goes on only in a
    // writing-only one; a run with no output is a success.
    return output && writer && IsWritingOnly() ? output->PushTo(*writer, kVideoStream, kVideoStreamIndex) : kOK;
}

// Ending a pass

VRESULT CVPushPipeline::EndPassWithStatus(u32 pass, u32 status)
{
    return Locked(mLock, [&] {
        if (status == kPassAborted)
            SetFlagB(0);
        mEndPassStatus = status;
        // Takes `mLock` again on the same thread, so the lock has to allow that.
        return EndPass(pass);
    });
}

VRESULT CVPushPipeline::EndPass(u32 pass)
{
    return Locked(mLock, [&] {
        // A failing writer skips the filters' `EndPass`, but the inner `Guarded` turns the throw
        // into a result, so that `EndJob` still runs on the last pass.
        const VRESULT result = Guarded([&] {
            Check(EndWriterPass(pass));
            return mComponents.CallFilters(&IVFilter::EndPass);
        });
        return pass == mPassCount ? EndJob(result) : result;
    });
}

VRESULT CVPushPipeline::EndWriterPass(u32 pass)
{
    if (const auto withStatus = Query<IVWriterEndPass>(mComponents.writer))
        return withStatus->EndPass(pass, mEndPassStatus);
    return mComponents.writer ? mComponents.writer->EndPass(pass) : kOK;
}

VRESULT CVPushPipeline::EndJob(VRESULT passResult)
{
    // Declared first so that it runs last: the components have to outlast the calls to the
    // commands, and are let go on a throw too.
    const ScopeExit releaseComponents([&] { mComponents = {}; });
    // The commands run however the pass ended, but its failure comes first.
    const VRESULT commandResult = mCore->RunPostEncodeCommands(mPassFlags);
    const VRESULT result = passResult != kOK ? passResult : commandResult;
    if (result == kOK)
        mComponents.CallCommands(&IVPostEncodeCmd::End);
    return result;
}

} // namespace Tessaro
