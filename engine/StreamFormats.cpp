/*
 * Copies the video and audio formats between a pipeline's input properties and plain structures,
 * so that a format can be kept while the properties themselves are rewritten. Reading and writing
 * cover the same properties, and a new one has to be added to both sides or it is lost on the way
 * back. Properties of the extended interface are skipped where it is absent.
 */
#include "engine/StreamFormats.h"

#include "platform/foundation/MediaUtilities.h"
#include "platform/framework/FrameRate.h"
#include "tessaro/support/InterfacePtr.h"

namespace Tessaro {

f32 FramesPerSecond(i64 ticksPerFrame)
{
    return static_cast<f32>(mxomediatypes::FrameRate::Create(ticksPerFrame).GetValue());
}

VideoStreamFormat VideoStreamFormat::Of(IVInputProperties& properties)
{
    // A getter that writes nothing leaves the field at its default.
    VideoStreamFormat format;
    properties.GetPixelFormat(&format.pixelFormat);
    properties.GetFrameRate(&format.frameRate);
    properties.GetFrameSize(&format.size.width, &format.size.height);
    properties.GetVideoDuration(&format.duration);
    properties.GetVideoValue(&format.value);
    properties.GetVideoFlag(&format.flag);
    // Without the extended interface the pixel aspect keeps its default, and WriteTo leaves it out
    // as well.
    if (const auto extended = Query<IVInputProperties2>(&properties))
        extended->GetPixelAspectRatio(&format.pixelAspect.numerator, &format.pixelAspect.denominator);
    return format;
}

void VideoStreamFormat::WriteTo(IVInputProperties& properties) const
{
    properties.SetPixelFormat(pixelFormat);
    properties.SetFrameRate(frameRate);
    properties.SetFrameSize(size.width, size.height);
    properties.SetVideoDuration(&duration);
    properties.SetVideoValue(value);
    properties.SetVideoFlag(flag);
    if (const auto extended = Query<IVInputProperties2>(&properties))
        extended->SetPixelAspectRatio(pixelAspect.numerator, pixelAspect.denominator);
}

AudioStreamFormat AudioStreamFormat::Of(IVInputProperties& properties, const AudioStreamFormat& defaults)
{
    // Starts from the caller's defaults, so a property that is not filled in keeps the value given
    // there. The sample size is the exception: it falls back on a code derived from the bits per
    // sample, which therefore have to be read first.
    AudioStreamFormat format = defaults;
    properties.GetAudioChannelMask(&format.channelMask);
    properties.GetAudioChannelCount(&format.channelCount);
    properties.GetAudioDuration(&format.duration);
    properties.GetAudioFeature(&format.feature);
    properties.GetSampleRate(&format.sampleRate);
    properties.GetAudioChunkSize(&format.chunkSize);
    properties.GetBitsPerSample(&format.bitsPerSample);
    properties.GetInterleave(&format.interleave);
    // Only the code tells 32-bit float from 32-bit integer.
    format.sampleSize =
        ValueOr(BitsPerSampleToZELAudioSampleSize(format.bitsPerSample), Query<IVInputProperties2>(&properties),
                &IVInputProperties2::GetAudioSampleSize);
    return format;
}

void AudioStreamFormat::WriteTo(IVInputProperties& properties) const
{
    properties.SetAudioChannelMask(channelMask);
    properties.SetAudioChannelCount(channelCount);
    properties.SetAudioDuration(&duration);
    properties.SetAudioFeature(feature);
    properties.SetSampleRate(sampleRate);
    properties.SetAudioChunkSize(chunkSize);
    // Written before the sample size code, so that a known code has the last word and these bits
    // stand when the code is unknown.
    properties.SetBitsPerSample(bitsPerSample);
    properties.SetInterleave(interleave);
    // An unknown code would wipe out the bits per sample.
    if (const auto extended = Query<IVInputProperties2>(&properties); extended && sampleSize != kSampleUnknown)
        extended->SetAudioSampleSize(sampleSize);
}

} // namespace Tessaro
