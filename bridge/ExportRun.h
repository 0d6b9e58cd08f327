#pragma once

#include "bridge/AudioFeed.h"
#include "bridge/ExportSteps.h"
#include "bridge/FrameRenderer.h"
#include "bridge/SourceInfo.h"

namespace ZELWrapper {

/// One export of video, with or without audio, on the exporter thread.
///
/// `Export` answers 0, the host's reason to stop, or why a frame could not be had; any other failure is thrown
/// as `ExportFailure`. However it ends, the pass is closed, and destruction waits for the renders in flight.
class ExportRun {
public:
    /// The host delivers the frames to `completions`, which the exporter instance keeps until it is released,
    /// so that a render delivered after the run still finds it.
    ExportRun(const ExportContext& context, const ExportRequest& request, RenderCompletions& completions);

    HostResult Export();

private:
    template <class Suite>
    const Suite& Acquire() const
    {
        return mContext.host.AcquireSuite<Suite>();
    }

    // The steps of an export, in order.
    void Open();
    void Negotiate();
    void Describe();
    HostResult WritePasses();

    void NegotiateFrameFormat();
    void AgreeOnFrameRate();
    void FindFrameRange();
    void DescribeVideo(Tessaro::IVInputProperties& input) const;
    void DescribeAudio(Tessaro::IVInputProperties& input);
    u32 CountPasses() const;
    void MakeFrameRenderer();

    bool PassTakes(u32 streamKind, u32 number) const;
    HostResult WritePass(u32 number);
    HostResult WriteFrames(bool video, AudioFeed* audio, const PassProgress& progress);
    HostResult WriteFrame(i64 frame, bool video, AudioFeed* audio, const PassProgress& progress);
    bool PushFrame(i64 frame);
    void WriteAudioOf(i64 frame, AudioFeed& audio, std::string_view trace);
    bool AudioLeadsFrames() const;

    const ExportContext mContext;
    const ExportRequest mRequest;
    RenderCompletions& mCompletions;
    // The host sees its suites asked for in this order, before anything else.
    const TimeSuite& mTimeSuite = Acquire<TimeSuite>();
    const ExportFileSuite& mFileSuite = Acquire<ExportFileSuite>();
    const SequenceRenderSuite& mSequenceRenderSuite = Acquire<SequenceRenderSuite>();
    const TilebufCreatorSuite& mCreatorSuite = Acquire<TilebufCreatorSuite>();
    const TilebufSuite& mTilebufSuite = Acquire<TilebufSuite>();
    const SequenceAudioSuite& mAudioSuite = Acquire<SequenceAudioSuite>();
    const ExportInfoSuite& mInfoSuite = Acquire<ExportInfoSuite>();
    const ExportProgressSuite& mProgressSuite = Acquire<ExportProgressSuite>();
    SourceInfo mSource{mContext.host, mTimeSuite, mInfoSuite};
    const HostTicks mTicksPerSecond = mSource.TicksPerSecond();

    Tessaro::VInterfacePtr<Tessaro::IVPushPipeline> mPipeline;
    u32 mFourCC = 0;
    Tessaro::FrameSize mFrameSize;
    u32 mFieldType = kHostProgressive;
    u32 mEnginePixelFormat = Tessaro::kPixelRGB32;
    bool mHighBitDepth = false;
    HostTicks mTicksPerFrame = 0;
    Tessaro::Ratio mPixelAspect;
    u32 mSampleRate = 0; ///< Agreed on first with the video; the audio's own description asks again.
    FrameRange mRange;
    std::optional<HostVideoRenderer> mVideoRenderer;
    std::optional<AudioTrack> mAudio;
    u32 mPassCount = 1;
    std::optional<FrameRenderer> mRenderer;
};

} // namespace ZELWrapper
