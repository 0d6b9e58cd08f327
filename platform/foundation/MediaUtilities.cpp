#include "platform/foundation/MediaUtilities.h"

#include "tessaro/support/Lookup.h"

#include <bit>
#include <cmath>

namespace Tessaro {
namespace {

/// Where two sizes have the same bits, the usual one comes first.
constexpr std::pair<enumVAudioSampleSize, u32> kBitsPerSample[] = {
    {kSampleInt8, 8},   {kSampleInt16, 16},   {kSampleInt24, 24},
    {kSampleInt32, 32}, {kSampleFloat32, 32}, {kSampleSignedInt8, 8},
};

i64 CountAt(Ratio perSecond, const TessTimeCode& time)
{
    if (IsOneOf(time.kind, TessTimeCode::kCount, TessTimeCode::kLength))
        return time.value;
    if (time.kind != TessTimeCode::kHundredNanos || perSecond.denominator == 0)
        return 0;
    return std::llround(static_cast<long double>(time.value) * perSecond.numerator /
                        (perSecond.denominator * TessTimeCode::kHundredNanosPerSecond));
}

} // namespace

i64 TessTimeCodeToNumFrames(const VideoInfo& info, TessTimeCode time)
{
    return CountAt(info.frameRate, time);
}

i64 TessTimeCodeToNumSamples(const AudioInfo& info, TessTimeCode time)
{
    return CountAt({info.sampleRate, 1}, time);
}

enumVAudioSampleSize BitsPerSampleToZELAudioSampleSize(u32 bits)
{
    return ReverseLookup(kBitsPerSample, bits).value_or(kSampleUnknown);
}

u32 ZELAudioSampleSizeToBitsPerSample(enumVAudioSampleSize size)
{
    return Lookup(kBitsPerSample, size).value_or(0);
}

u32 ZELAudioModeToNumberOfChannels(u32 channelMask)
{
    return static_cast<u32>(std::popcount(channelMask));
}

} // namespace Tessaro
