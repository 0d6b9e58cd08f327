/*
 * Settles each audio property by asking the writer what it takes and fitting the current value to
 * the answer. The helpers translate between the writer's flags and the host's codes through the
 * shared tables. Sample type and rate always end in a value to go on with, while the channel type
 * can end in an error.
 */
#include "bridge/AudioNegotiation.h"

#include "bridge/AudioFormat.h"
#include "services/Diagnostics.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/support/Capabilities.h"
#include "tessaro/support/Lookup.h"

#include <cmath>
#include <limits>

namespace ZELWrapper {

using namespace Tessaro;

namespace {

std::optional<u32> SampleFlagToType(u32 flag)
{
    const auto type = ReverseLookup(kSampleSizes, flag);
    if (!type)
        Trace("Unsupported audio sample size requested.");
    return type;
}

bool IsSampleTypeAccepted(u32 sampleType, u32 mask)
{
    const auto flag = Lookup(kSampleSizes, sampleType);
    if (!flag)
        Trace("Audio sample type not supported.");
    // The mask may combine several flags, so one shared bit is enough.
    return flag && (mask == kAnyValue || (mask & *flag) != 0);
}

std::optional<u32> ChannelMaskToType(u32 mask)
{
    const auto type = ReverseLookup(kChannelMasks, mask);
    if (!type)
        Trace("Invalid Audio Channel Type Requested.");
    return type;
}

bool IsChannelMaskOfType(u32 mask, u32 channelType)
{
    const auto own = Lookup(kChannelMasks, channelType);
    if (!own)
        Trace("Invalid Audio Channel type.");
    // An unknown type leaves `own` empty, which equals no mask, so the answer is false.
    return own == mask;
}

/// Anything mixes down to mono; the other layouts come only from a known one that is at least as wide.
bool MixesDown(u32 from, u32 to)
{
    // Relies on the host's codes rising with the width of the layout up to 5.1. So 5.1 to stereo
    // passes, mono to stereo does not, and a code above 5.1 can go to mono only.
    return to == kHostMono || (to <= from && from <= kHost51);
}

} // namespace

u32 NegotiateAudioSampleType(IVWriter& writer, u32 sampleType)
{
    const InfoAnswer answer = AskInfo(writer, kInfoSampleSizes);
    const auto mask = answer.As<u32>();
    if (!mask)
        return sampleType;

    // The writer's preference comes first, even when the current type would be accepted too.
    if (const auto preferred = answer.Preferred<u32>()) {
        if (const auto type = SampleFlagToType(*preferred))
            return *type;
    }
    if (IsSampleTypeAccepted(sampleType, *mask))
        return sampleType;
    // Finds a type only when the whole mask equals one table entry. Otherwise the current type is
    // kept, though the writer did not list it.
    if (const auto only = SampleFlagToType(*mask))
        return *only;
    Trace("Could not find a common audio sample type.");
    return sampleType;
}

u32 NegotiateAudioSampleRate(IVWriter& writer, u32 sampleRate)
{
    return AskInfo(writer, kInfoSampleRates).List<u32>().Choose(sampleRate);
}

VRESULT NegotiateAudioChannelType(IVWriter& writer, u32& channelType)
{
    const InfoAnswer answer = AskInfo(writer, kInfoChannelMasks);
    if (answer.bytes.empty())
        return answer.result;

    const auto masks = answer.List<u32>();
    // A preferred layout is taken without asking MixesDown, which is how channels can be added.
    // One that the table does not know falls through to the list.
    if (const auto preferred = masks.HasValue() ? ChannelMaskToType(masks.GetValue()) : std::nullopt) {
        channelType = *preferred;
        return kOK;
    }
    const auto isCurrent = [&](u32 mask) { return IsChannelMaskOfType(mask, channelType); };
    if (masks.IsAny() || std::ranges::any_of(masks.Values(), isCurrent))
        return kOK;
    // The writer's order decides, not the width: from 5.1, a list of mono then stereo gives mono.
    for (const u32 mask : masks.Values()) {
        if (const auto type = ReverseLookup(kChannelMasks, mask); type && MixesDown(channelType, *type)) {
            channelType = *type;
            return kOK;
        }
    }
    return kErrIncompatibleAudioChannels;
}

std::optional<u32> QueryAudioChunkSize(IVWriter& writer)
{
    const u32 samples = AskInfo(writer, kInfoAudioChunkSize, Preference::kSkip).As<u32>().value_or(0);
    return IsOneOf(samples, 0u, kAnyValue) ? std::nullopt : std::optional(samples);
}

u32 QueryAudioChunkSize(IVWriter& writer, f64 framesPerSecond, u32 sampleRate)
{
    if (const auto samples = QueryAudioChunkSize(writer))
        return *samples;
    // At 44100 Hz and 29.97 frames per second this is about 1471.47, which rounds to 1471, or to
    // 1472 once raised by the ceiling. The clamp keeps the result at 1 or more and within what u32
    // can hold.
    f64 perFrame = sampleRate / framesPerSecond;
    if (SelectedFourCC(writer) == kFourCCWindowsMedia)
        perFrame = std::ceil(perFrame);
    return static_cast<u32>(std::clamp<f64>(perFrame + 0.5, 1, std::numeric_limits<u32>::max()));
}

bool QueryAudioInterleave(IVWriter& writer)
{
    // A missing answer also differs from kPlanar, so a writer that says nothing gets interleaved
    // audio.
    return AskInfo(writer, kInfoAudioInterleave, Preference::kSkip).As<u32>() != kPlanar;
}

} // namespace ZELWrapper
