/*
 * Translates the host's sample and channel codes through the shared tables and describes a
 * finished audio format to a pipeline's input properties.
 */
#include "bridge/AudioFormat.h"

#include "platform/foundation/MediaUtilities.h"
#include "services/Diagnostics.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/Lookup.h"

namespace ZELWrapper {

using namespace Tessaro;

u32 SampleTypeToBits(u32 sampleType)
{
    if (const auto size = Lookup(kSampleSizes, sampleType))
        return ZELAudioSampleSizeToBitsPerSample(*size);
    Trace("Invalid audio sample size.");
    return 0;
}

u32 ChannelTypeToCount(u32 channelType)
{
    if (const auto mask = Lookup(kChannelMasks, channelType))
        return ZELAudioModeToNumberOfChannels(*mask);
    // This layout has no entry in the mask table, so its count is given here, and
    // ConfigureAudioInput sets no channel mask for it.
    if (channelType == kHostSixteenChannels)
        return kMostChannels;
    Trace("Invalid stagehand channel type.");
    return 0;
}

VRESULT ConfigureAudioInput(const AudioFormat& format, i64 count, i64 totalSamples, IVInputProperties& input)
{
    return Guarded([&] {
        Check(input.SetBitsPerSample(SampleTypeToBits(format.sampleType)));
        // The bits alone would call float samples integers.
        const auto sampleSize = Lookup(kSampleSizes, format.sampleType);
        // The extended interface is optional; an input without it is told the bit depth only.
        if (const auto extended = Query<IVInputProperties2>(&input); extended && sampleSize)
            extended->SetAudioSampleSize(*sampleSize);

        Check(input.SetInterleave(format.interleaved ? kInterleaved : kPlanar));
        input.SetAudioChannelCount(ChannelTypeToCount(format.channelType));
        if (const auto mask = Lookup(kChannelMasks, format.channelType))
            input.SetAudioChannelMask(*mask);
        Check(input.SetSampleRate(format.sampleRate));
        Check(input.SetAudioChunkSize(format.samplesPerChunk));

        // A caller that passes 0 as the total gets a duration that is the bare count. Otherwise
        // 96000 samples at 48000 Hz become a time of 2 seconds.
        const std::optional<TessTimeCode> duration =
            totalSamples == 0 ? TessTimeCode::Count(count) : TessTimeCode::At(totalSamples, format.sampleRate);
        // A duration that no time code can hold is refused here, before it is dereferenced below.
        Require(duration.has_value(), kErrInvalidArgument);
        return input.SetAudioDuration(&*duration);
    });
}

} // namespace ZELWrapper
