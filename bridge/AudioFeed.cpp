/*
 * Moves audio from the host to a pipeline, one chunk at a time. A track holds the format and the
 * conversion buffers and can serve several passes, while each feed has its own renderer and
 * position. The host fills the handler's channel buffers, Convert prepares the interleaved chunk,
 * and one of the two push methods hands that over. A feed keeps references to the suite and the
 * track, so both must outlive it.
 */
#include "bridge/AudioFeed.h"

#include "services/Diagnostics.h"

#include <algorithm>
#include <array>

namespace ZELWrapper {

using namespace Tessaro;

// The handler is built from the format member, so format has to stay declared before it.
AudioTrack::AudioTrack(const AudioFormat& audioFormat, HostTicks startTime, i64 samples)
    : format(audioFormat), start(startTime), totalSamples(samples),
      handler(format.channelType, format.sampleType, format.sampleRate)
{
    constexpr u64 kSpareFrames = 10;
    // Room for a chunk or a second of sound, whichever is longer: 1024 samples per chunk at 44100
    // Hz gives 44110 with the spare.
    handler.AllocateBuffers(std::max(format.samplesPerChunk, format.sampleRate) + kSpareFrames);
}

AudioFeed::AudioFeed(const SequenceAudioSuite& suite, u32 exporterID, AudioTrack& track)
    : mSuite(suite), mExporterID(exporterID), mTrack(track)
{
    const AudioFormat& format = track.format;
    mSuite.MakeAudioRenderer(exporterID, track.start, format.channelType, format.sampleType,
                             static_cast<f32>(format.sampleRate), &mAudioRenderer);
}

AudioFeed::~AudioFeed()
{
    if (mAudioRenderer != 0)
        mSuite.ReleaseAudioRenderer(mExporterID, mAudioRenderer);
}

VRESULT AudioFeed::WriteAudioChunk(IVPushPipeline& pipeline)
{
    if (IsDone()) {
        Trace("Audio error.");
        return kErrInvalidArgument;
    }
    // The last chunk may be short: 2500 samples in chunks of 1024 go out as 1024, 1024 and 452.
    const auto count =
        static_cast<u32>(std::min<i64>(mTrack.totalSamples - mSamplesDone, mTrack.format.samplesPerChunk));
    // Only a track of many thousand years reaches a sample whose time no time code holds; that ends the run.
    const auto time = TessTimeCode::At(mSamplesDone, mTrack.format.sampleRate).value();
    // Advances after the start time is taken but before the fetch, so a skipped chunk still
    // counts. Later chunks keep their proper times, and the pass still reaches its end.
    mSamplesDone += count;

    const HostResult fetched =
        mSuite.GetAudio(mAudioRenderer, count, mTrack.handler.ChannelBuffers(), /*clip=*/true);
    if (fetched == SequenceAudioSuite::kNoMoreAudio)
        return kOK;
    if (fetched != kHostOK) {
        TraceError("AudioSuite error.", fetched);
        return kErrInvalidArgument;
    }

    mTrack.handler.Convert(count);
    const VRESULT pushed = mTrack.format.interleaved ? PushInterleavedAudio(pipeline, count, time)
                                                     : PushPlanarAudio(pipeline, count, time);
    if (pushed != kOK)
        TraceError("Writing audio failed.", pushed);
    return pushed;
}

VRESULT AudioFeed::PushInterleavedAudio(IVPushPipeline& pipeline, u32 count, const TessTimeCode& time)
{
    AudioExportHandler& handler = mTrack.handler;
    void* buffer = handler.InterleavedBuffer();
    u32 size = count * handler.ChannelCount() * handler.SampleSize();
    i32 rowBytes = 0;
    return pipeline.PushData(kAudioStream, 0, &buffer, &size, &rowBytes, &time, 0);
}

// The planes are views into the interleaved chunk: each steps over the other channels' samples.
VRESULT AudioFeed::PushPlanarAudio(IVPushPipeline& pipeline, u32 count, const TessTimeCode& time)
{
    AudioExportHandler& handler = mTrack.handler;
    std::array<void*, kMostChannels> planes{};
    std::array<u32, kMostChannels> sizes{};
    std::array<i32, kMostChannels> steps{};
    // For stereo with 2-byte samples, the second plane starts 2 bytes in and both step by 4. Each
    // size counts that channel's samples alone, so 1024 samples give 2048.
    for (size_t channel = 0; channel < handler.ChannelCount(); ++channel) {
        planes[channel] = handler.InterleavedBuffer() + channel * handler.SampleSize();
        sizes[channel] = count * handler.SampleSize();
        steps[channel] = static_cast<i32>(handler.ChannelCount() * handler.SampleSize());
    }
    return pipeline.PushData(kAudioStream, 0, planes.data(), sizes.data(), steps.data(), &time, 0);
}

} // namespace ZELWrapper
