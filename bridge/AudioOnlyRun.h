#pragma once

#include "bridge/AudioFeed.h"
#include "bridge/ExportSteps.h"
#include "bridge/SourceInfo.h"

namespace ZELWrapper {

/// One export of audio without video. It ends as an `ExportRun` does, but needs no frames and no other thread.
class AudioOnlyRun {
public:
    AudioOnlyRun(const ExportContext& context, const ExportRequest& request);

    HostResult ExportAudioOnly();

private:
    AudioTrack SetUpAudio();
    /// Throws when the range holds no whole sample, or the rate is finer than the host's clock.
    i64 CountSamples(u32 sampleRate) const;
    HostResult WritePass(AudioTrack& track, u32 number, u32 passCount);

    const ExportContext mContext;
    const ExportRequest mRequest;
    // The host sees its suites asked for in this order, before anything else.
    const TimeSuite& mTimeSuite = mContext.host.AcquireSuite<TimeSuite>();
    const ExportFileSuite& mFileSuite = mContext.host.AcquireSuite<ExportFileSuite>();
    const SequenceAudioSuite& mAudioSuite = mContext.host.AcquireSuite<SequenceAudioSuite>();
    const ExportInfoSuite& mInfoSuite = mContext.host.AcquireSuite<ExportInfoSuite>();
    const ExportProgressSuite& mProgressSuite = mContext.host.AcquireSuite<ExportProgressSuite>();
    SourceInfo mSource{mContext.host, mTimeSuite, mInfoSuite};
    const HostTicks mTicksPerSecond = mSource.TicksPerSecond();
    Tessaro::VInterfacePtr<Tessaro::IVPushPipeline> mPipeline;
};

} // namespace ZELWrapper
