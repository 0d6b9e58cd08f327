/*
 * Compares the formats of the sources with what the pipeline says it accepts, and works out how
 * many samples an audio buffer should hold. Each property is asked about, checked and then written
 * to the input properties before the next one is looked at, so a refusal leaves the earlier ones
 * already written. The answers come as lists, bit masks or ranges, with a small helper for each
 * kind.
 */
#include "engine/SourceChecks.h"

#include "engine/StreamFormats.h"
#include "platform/foundation/MediaUtilities.h"
#include "tessaro/FourCCs.h"
#include "tessaro/support/Capabilities.h"
#include "tessaro/support/InterfacePtr.h"

#include <bit>
#include <cmath>

namespace Tessaro {
namespace {

constexpr u32 kChunkAlignment = 4;
constexpr u32 kChunkWithoutRate = 1024;
// Leaves room in a u32 for the cast and for rounding up to the alignment.
constexpr f32 kLargestChunk = 0x1p30f;

template <class T>
bool IsListed(IVPipeline& pipeline, u32 hint, const T& value)
{
    return AskInfo(pipeline, hint).List<T>().Accepts(value);
}

// The value must be exactly one bit: against a mask of 6, 4 passes, but 6 itself does not. A
// missing answer counts as an empty mask and refuses everything.
bool IsBitOf(const InfoAnswer& mask, u32 value)
{
    return std::has_single_bit(value) && (mask.As<u32>().value_or(0) & value) != 0;
}

u32 ChoosePixelFormat(IVPipeline& pipeline, u32 format)
{
    const InfoAnswer formats = AskInfo(pipeline, kInfoPixelFormats);
    // Bits shared with the preferred formats win at once. Otherwise the source's own format has to
    // be a single bit of the full mask, and it is passed on unchanged.
    if (const u32 preferred = format & formats.Preferred<u32>().value_or(0))
        return preferred;
    Require(IsBitOf(formats, format), kErrIncompatibleColorSpace);
    return format;
}

/// Rates are compared in thousandths, so that 30000/1001 is 29.97. `Rate` is that of the writer's answer.
template <class Rate>
bool IsFrameRateAccepted(IVPipeline& pipeline, Ratio rate)
{
    const InfoAnswer answer = AskInfo(pipeline, kInfoFrameRates);
    // The size of the answer must fit the type it is read as. The zero denominator is turned away
    // here, before the division below and the one in ValidateVideoSource.
    if (answer.bytes.size() != sizeof(RateRange<Rate>) || rate.denominator == 0)
        return false;
    const auto range = answer.Range<Rate>();
    // An answer of the right size that yields no range sets no limit.
    if (!range)
        return true;
    // Both sides are rounded the same way, so small float errors cannot push a rate over a limit:
    // 30000/1001 comes to 29970.03 and a limit of 29.97 to about 29970, and both become 29970.
    const auto rounded = [](f32 thousandths) { return std::trunc(thousandths + 0.5); };
    const f64 source =
        rounded(static_cast<f32>(u64{rate.numerator} * 1000) / static_cast<f32>(rate.denominator));
    return rounded(FramesPerSecond(range->minimum) * 1000) <= source &&
           source <= rounded(FramesPerSecond(range->maximum) * 1000);
}

/// Never 0, which would leave the audio out.
u32 SamplesPerFrame(const AudioInfo& audio, u32 frameCount)
{
    // The caller rules out a frame count of 0. For example, 480480 samples over 300 frames are
    // 1601.6 each, which rounds to 1602 and then up to 1604, the next multiple of 4. Very short
    // audio is raised to 1 and so gets a chunk of 4.
    const auto samples = static_cast<f32>(TessTimeCodeToNumSamples(audio, audio.duration));
    const f32 perFrame = std::round(samples / static_cast<f32>(frameCount));
    const auto bounded = static_cast<u32>(std::clamp(perFrame, 1.0f, kLargestChunk));
    return (bounded + kChunkAlignment - 1) / kChunkAlignment * kChunkAlignment;
}

} // namespace

void ValidateAudioSource(const AudioInfo& audio, IVPipeline& pipeline, IVInputProperties& input)
{
    // A mask that yields no channels is refused even if it is listed, since the audio feed later
    // divides a planar buffer by this count.
    const u32 channels = ZELAudioModeToNumberOfChannels(audio.channelMask);
    Require(IsListed(pipeline, kInfoChannelMasks, audio.channelMask) && channels != 0,
            kErrIncompatibleAudioChannels);
    input.SetAudioChannelMask(audio.channelMask);
    input.SetAudioChannelCount(channels);

    Require(IsBitOf(AskInfo(pipeline, kInfoAudioInterleave), audio.interleave), kErrIncompatibleInterleave);
    input.SetInterleave(audio.interleave);

    Require(IsBitOf(AskInfo(pipeline, kInfoSampleSizes), audio.sampleSize), kErrIncompatibleSampleSize);
    input.SetBitsPerSample(ZELAudioSampleSizeToBitsPerSample(audio.sampleSize));
    if (const auto extended = Query<IVInputProperties2>(&input))
        extended->SetAudioSampleSize(audio.sampleSize);

    Require(IsListed(pipeline, kInfoSampleRates, audio.sampleRate), kErrIncompatibleSampleRate);
    input.SetSampleRate(audio.sampleRate);

    // A pipeline that cannot answer is taken to accept PCM; only a successful answer without that
    // bit refuses the source.
    const InfoAnswer features = AskInfo(pipeline, kInfoAudioFeatures);
    Require(features.result != kOK || IsBitOf(features, kAudioFeaturePCM), kErrIncompatibleAudioEncoding);
    input.SetAudioFeature(kAudioFeaturePCM);
}

void ValidateVideoSource(const VideoInfo& video, u32 writerFourCC, IVPipeline& pipeline,
                         IVInputProperties& input)
{
    Require(IsListed(pipeline, kInfoFrameSizes, video.frameSize), kErrIncompatibleFrameSize);
    Check(input.SetFrameSize(video.frameSize.width, video.frameSize.height));

    Check(input.SetPixelFormat(ChoosePixelFormat(pipeline, video.pixelFormat)));

    const auto extended = Query<IVInputProperties2>(&input);
    // The pixel aspect can be stored only through the extended interface, so its absence refuses
    // the source as well.
    Require(IsListed(pipeline, kInfoPixelAspects, video.pixelAspect) && extended, kErrIncompatiblePixelAspect);
    Check(extended->SetPixelAspectRatio(video.pixelAspect.numerator, video.pixelAspect.denominator));

    const Ratio rate = video.frameRate;
    const bool accepted = writerFourCC == kFourCCWindowsMedia ? IsFrameRateAccepted<i64>(pipeline, rate)
                                                              : IsFrameRateAccepted<f32>(pipeline, rate);
    Require(accepted, kErrIncompatibleFrameRate);
    input.SetFrameRate(static_cast<f32>(rate.numerator) / static_cast<f32>(rate.denominator));
}

u32 ComputeAudioChunkSamples(const AudioInfo& audio, const VideoInfo* video, IVPipeline& pipeline)
{
    // 0 means that the writer has no wish, as it does in an export.
    const u32 wanted = AskInfo(pipeline, kInfoAudioChunkSize).As<u32>().value_or(kAnyValue);
    if (wanted != kAnyValue && wanted != 0)
        return wanted;
    if (video && video->frameCount != 0)
        return SamplesPerFrame(audio, video->frameCount);
    // One second of audio, so 48000 samples at 48 kHz. The fixed size serves a source that gives
    // no rate, because a chunk of 0 would feed nothing.
    return audio.sampleRate != 0 ? audio.sampleRate : kChunkWithoutRate;
}

} // namespace Tessaro
