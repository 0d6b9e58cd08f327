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
    void NegotiateVideo();
    void FindFrameRange();
    void DescribeVideo(Tessaro::IVInputProperties& input) const;
    void SetUpAudio(Tessaro::IVInputProperties& input);
    void SetUpRenderer();
    u32 CountPasses() const;

    bool PassTakes(u32 streamKind, u32 number) const;
    HostResult WritePass(u32 number, u32 passCount);
    HostResult WriteFrames(bool video, AudioFeed* audio, const PassProgress& progress);
    bool WriteFrame(i64 frame);
    void WriteAudioOf(i64 frame, AudioFeed& audio, std::string_view trace);

    const ExportContext mContext;
    const ExportRequest mRequest;
    SourceInfo mSource{mContext.host};
    const HostTicks mTicksPerSecond = mSource.TicksPerSecond();
    const ExportFileSuite& mFileSuite = mContext.host.AcquireSuite<ExportFileSuite>();
    const SequenceRenderSuite& mSequenceRenderSuite = mContext.host.AcquireSuite<SequenceRenderSuite>();
    const TilebufCreatorSuite& mCreatorSuite = mContext.host.AcquireSuite<TilebufCreatorSuite>();
    const TilebufSuite& mTilebufSuite = mContext.host.AcquireSuite<TilebufSuite>();
    const SequenceAudioSuite& mAudioSuite = mContext.host.AcquireSuite<SequenceAudioSuite>();
    const ExportProgressSuite& mProgressSuite = mContext.host.AcquireSuite<ExportProgressSuite>();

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
