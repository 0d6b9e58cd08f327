#pragma once

#include "bridge/AudioFormat.h"
#include "bridge/Utilities/AudioExportHandler/Inc/AudioExportHandler.h"
#include "tessaro/Pipeline.h"
#include "tessaro/host/RenderSuites.h"

namespace ZELWrapper {

/// The audio of one export: what is to be fetched from the host in each pass, and the buffers to do it with.
struct AudioTrack {
    AudioTrack(const AudioFormat& audioFormat, HostTicks startTime, i64 samples);

    AudioFormat format;
    HostTicks start;
    i64 totalSamples;
    AudioExportHandler handler;
};

/// One pass over a track, chunk by chunk. It holds one of the host's audio renderers while it lives.
class AudioFeed {
public:
    AudioFeed(const SequenceAudioSuite& suite, u32 exporterID, AudioTrack& track);
    ~AudioFeed();
    AudioFeed(const AudioFeed&) = delete;
    AudioFeed& operator=(const AudioFeed&) = delete;

    i64 SamplesDone() const { return mSamplesDone; }
    bool IsDone() const { return mSamplesDone >= mTrack.totalSamples; }

    /// Fetches, converts and pushes the next chunk. One for which the host has no more audio is skipped.
    Tessaro::VRESULT WriteAudioChunk(Tessaro::IVPushPipeline& pipeline);

private:
    Tessaro::VRESULT PushInterleavedAudio(Tessaro::IVPushPipeline& pipeline, u32 count,
                                          const Tessaro::TessTimeCode& time);
    Tessaro::VRESULT PushPlanarAudio(Tessaro::IVPushPipeline& pipeline, u32 count,
                                     const Tessaro::TessTimeCode& time);

    const SequenceAudioSuite& mSuite;
    u32 mExporterID;
    AudioTrack& mTrack;
    u32 mAudioRenderer = 0;
    i64 mSamplesDone = 0;
};

} // namespace ZELWrapper
