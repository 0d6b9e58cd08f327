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
    ExportRun(const ExportContext& context, const ExportRequest& request);

    HostResult Export();

private:
    template <class Suite>
    const Suite& Acquire() const
    {
        return mContext.host.AcquireSuite<Suite>();
    }

    void NegotiateVideo();
    void AgreeOnFrameRate();
    void FindFrameRange();
    void DescribeVideo(Tessaro::IVInputProperties& input) const;
    void SetUpAudio(Tessaro::IVInputProperties& input, u32 sampleRate);
    void StartRenderer();
    u32 CountPasses() const;

    bool PassTakes(u32 streamKind, u32 number) const;
    HostResult WritePass(u32 number, u32 passCount);
    HostResult WriteFrames(bool video, AudioFeed* audio, const PassProgress& progress);
    bool WriteFrame(i64 frame);
    void WriteAudioOf(i64 frame, AudioFeed& audio, std::string_view trace);

    const ExportContext mContext;
    const ExportRequest mRequest;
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
    FrameRange mRange;
    std::optional<AudioTrack> mAudio;
    std::optional<FrameRenderer> mRenderer;
};

} // namespace ZELWrapper
