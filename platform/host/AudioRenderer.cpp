/*
 * Gives an exporter the sound of its sequence as consecutive blocks of float samples. Creating a
 * renderer ties the sequence, channel count and sample rate to an id; each fetch through that id
 * continues where the one before it ended.
 */
#include "platform/host/AudioRenderer.h"

#include "platform/host/ExporterState.h"
#include "platform/host/Suites.h"
#include "tessaro/support/Lookup.h"

#include <cmath>

namespace Host {
namespace {

// A channel type that is not listed here is refused when a renderer is made.
constexpr std::pair<u32, u32> kChannelCounts[] = {
    {kHostMono, 1},
    {kHostStereo, 2},
    {kHost51, 6},
    {kHostSixteenChannels, 16},
};

/// Samples are always fetched as floats, whatever type the export will make of them.
HostResult MakeAudioRenderer(u32 exporterID, HostTicks startTime, u32 channelType, u32 /*sampleType*/,
                             f32 sampleRate, u32* rendererID)
{
    const std::optional<u32> channelCount = Tessaro::Lookup(kChannelCounts, channelType);
    // Written as a negated comparison so that NaN is refused as well as zero and negative rates.
    if (!channelCount || !(sampleRate > 0))
        return kHostFailed;

    Sequence& sequence = ExporterState::WithID(exporterID).GetSequence();
    // Half a second of ticks at 48000 Hz gives sample 24000. The product is formed in floating
    // point, where a late start time cannot overflow an integer.
    const i64 firstSample = std::llround(static_cast<f64>(startTime) * sampleRate / kHostTicksPerSecond);
    *rendererID = sAudioRenderers.Add(exporterID, {sequence, *channelCount, sampleRate, firstSample});
    return kHostOK;
}

void ReleaseAudioRenderer(u32 /*exporterID*/, u32 rendererID)
{
    sAudioRenderers.Remove(rendererID);
}

void Clip(const AudioBlock& block)
{
    for (f32* channel : block.channels) {
        for (f32& sample : std::span(channel, block.count))
            sample = std::clamp(sample, -1.0F, 1.0F);
    }
}

HostResult GetAudio(u32 rendererID, u32 count, f32** channelBuffers, bool clip)
{
    AudioRenderer& renderer = sAudioRenderers.At(rendererID);
    const AudioBlock block{
        renderer.sampleRate, renderer.nextSample, count, {channelBuffers, renderer.channelCount}};
    // Moves on before the result is known, so a block that fails is skipped and not fetched again
    // by the next call.
    renderer.nextSample += count;

    const HostResult result = renderer.sequence.FillAudio(block);
    if (result == kHostOK && clip)
        Clip(block);
    return result;
}

} // namespace

const SequenceAudioSuite kSequenceAudioSuite{
    .MakeAudioRenderer = Entry<MakeAudioRenderer>,
    .ReleaseAudioRenderer = Entry<ReleaseAudioRenderer>,
    .GetAudio = Entry<GetAudio>,
};

} // namespace Host
