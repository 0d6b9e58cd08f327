/*
 * Settles each property of the video by asking one info question and reducing the answer to a
 * single value. A stated preference generally comes first, then what the answer lists or allows,
 * then the host's own value or a fixed default. Most questions go to the pipeline; deep colour is
 * asked of the writer, whose selected codec also decides whether frame rates are read as ticks or
 * as floats.
 */
#include "bridge/VideoNegotiation.h"

#include "services/Diagnostics.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/support/Capabilities.h"
#include "tessaro/support/Lookup.h"

#include <cmath>

namespace ZELWrapper {

using namespace Tessaro;
using mxomediatypes::FrameRate;

namespace {

constexpr std::pair<f32, FrameRate> kStandardRates[] = {
    {29.97f, mxomediatypes::kFrameRate_VideoNTSC},
    {59.94f, mxomediatypes::kFrameRate_VideoNTSC_HD},
    {23.976f, mxomediatypes::kFrameRate_23976},
};
// Relative to the larger rate: at 29.97 it allows about 0.003, so 29.971 matches and 30 does not.
constexpr f32 kStandardRateTolerance = 0.0001f;

/// The first size that the answer holds, even when it counts none. Nothing when it accepts any.
std::optional<FrameSize> FirstSize(const InfoAnswer& answer)
{
    const auto sizes = answer.List<FrameSize>();
    if (sizes.IsAny())
        return std::nullopt;
    // With a count of 0 the size is read from just behind the count, where the first entry would
    // be.
    return sizes.Values().empty() ? ReadAs<FrameSize>(answer.bytes, sizeof(u32)) : sizes.Values().front();
}

FrameRate ChooseRateInTicks(const InfoAnswer& answer, f64 hostRate)
{
    if (const auto preferred = answer.PreferredRate<HostTicks>())
        return FrameRate::Create(*preferred);
    const auto range = answer.Range<HostTicks>();
    if (!range)
        return FrameRate(hostRate);
    const FrameRate slowest = FrameRate::Create(range->minimum);
    const FrameRate fastest = FrameRate::Create(range->maximum);
    return slowest.GetValue() <= hostRate && hostRate <= fastest.GetValue() ? FrameRate(hostRate) : slowest;
}

/// To a thousandth of a frame, as the engine compares them: a writer that names 29.97 in single precision means
/// 30000/1001, which lies just above it.
bool IsSlower(f64 rate, f64 other)
{
    // 29.97 in single precision and 30000/1001 both round to 29970, so neither is slower than the
    // other.
    return std::round(rate * 1000) < std::round(other * 1000);
}

FrameRate ChooseRate(const InfoAnswer& answer, f64 hostRate)
{
    if (const auto preferred = answer.PreferredRate<f32>())
        return MatchStandardFrameRate(*preferred);
    const auto range = answer.Range<f32>();
    // The host's rate stays when there is no range or it lies within it. Otherwise the minimum is
    // taken, even for a rate that is too fast: 60 against a range of 24 to 30 gives 24.
    if (!range || !(IsSlower(hostRate, range->minimum) || IsSlower(range->maximum, hostRate)))
        return FrameRate(hostRate);
    return MatchStandardFrameRate(range->minimum);
}

/// Passes a pipeline's answers on, and notes whether it could not even say how long an answer is.
struct SizeQueryWatch {
    IVPipeline& pipeline;
    bool sizeUnknown = false;

    VRESULT GetHint(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                    u32* preferredSize)
    {
        const VRESULT result = pipeline.GetHint(id, input, output, outputSize, preferred, preferredSize);
        // A null output marks the call that asks only for the length. The flag stays set once such
        // a call has failed, whatever later calls answer.
        sizeUnknown = sizeUnknown || (!output && result != kOK);
        return result;
    }
};

} // namespace

FrameSize NegotiateFrameSize(IVPipeline& pipeline, FrameSize sequenceSize)
{
    const InfoAnswer answer = AskInfo(pipeline, kInfoFrameSizes);
    const FrameSize size = answer.Preferred<FrameSize>().value_or(FirstSize(answer).value_or(sequenceSize));
    // Each side is filled in separately: 1920 by `kAnyValue` for a sequence of 1280 by 720 gives
    // 1920 by 720.
    return {size.width == kAnyValue ? sequenceSize.width : size.width,
            size.height == kAnyValue ? sequenceSize.height : size.height};
}

u32 NegotiateFieldType(IVPipeline& pipeline)
{
    // No answer counts as no bits, which ends as progressive.
    const u32 bits = AskInfo(pipeline, kInfoFieldType, Preference::kSkip).As<u32>().value_or(0);
    if (!(bits & kFieldsInterlaced))
        return kHostProgressive;
    // Tested before the field order, since this layout is answered as progressive whichever field
    // comes first.
    if (bits & kFieldsOnePerSample) {
        Trace("One Field per sample of interlaced video being requested.");
        return kHostProgressive;
    }
    return bits & kFieldsUpperFirst ? kHostUpperFieldFirst : kHostLowerFieldFirst;
}

// A preference is taken as the writer gives it, even 0.
u32 NegotiatePixelFormat(IVPipeline& pipeline)
{
    SizeQueryWatch watch{pipeline};
    const InfoAnswer answer = AskInfo(watch, kInfoPixelFormats);
    // Looked at before the result, so that this failure gets its own trace. Both ways end in
    // RGB32.
    if (watch.sizeUnknown) {
        Trace("Could not configure colorspace.");
        return kPixelRGB32;
    }
    if (answer.result != kOK)
        return kPixelRGB32;
    if (const auto preferred = answer.Preferred<u32>())
        return *preferred;
    // This only leaves a trace. RGB32 is returned whether or not the mask offers it.
    if (!(answer.As<u32>().value_or(0) & (kPixelRGB32 | kAnyValue)))
        Trace("RGB32 also not supported.");
    return kPixelRGB32;
}

bool QueryHighBitDepthSupport(IVWriter& writer)
{
    const InfoAnswer answer = AskInfo(writer, kInfoPixelFormats);
    // A preference stands in for the whole mask, so a writer that prefers another format counts as
    // without deep colour even when its mask has it.
    const u32 mask = answer.Preferred<u32>().value_or(answer.As<u32>().value_or(0));
    return (mask & (kPixelDeepBGRA | kPixelDeepARGB)) != 0;
}

FrameRate NegotiateFrameRate(IVWriter& writer, IVPipeline& pipeline, f64 hostRate)
{
    const bool inTicks = SelectedFourCC(writer) == kFourCCWindowsMedia;
    const InfoAnswer answer = AskInfo(pipeline, kInfoFrameRates);
    // A failed question keeps the host's rate, while a successful but empty answer means NTSC. The
    // empty case must be caught before the choosers, which would find neither preference nor range
    // and keep the host's rate.
    if (answer.result != kOK)
        return FrameRate(hostRate);
    if (answer.bytes.empty())
        return mxomediatypes::kFrameRate_VideoNTSC;
    return inTicks ? ChooseRateInTicks(answer, hostRate) : ChooseRate(answer, hostRate);
}

Ratio NegotiatePixelAspectRatio(IVPipeline& pipeline)
{
    const Ratio ratio = AskInfo(pipeline, kInfoPixelAspects).List<Ratio>().Choose(Ratio{});
    // A zero in either term, or a denominator left open, cannot be used as a ratio, so the default
    // replaces the whole of it.
    return ratio.numerator == 0 || IsOneOf(ratio.denominator, 0u, kAnyValue) ? Ratio{} : ratio;
}

FrameRate MatchStandardFrameRate(f32 rate)
{
    for (const auto& [nominal, exact] : kStandardRates) {
        if (ApproxEqual(rate, nominal, kStandardRateTolerance))
            return exact;
    }
    return FrameRate(rate);
}

bool ApproxEqual(f32 a, f32 b, f32 relativeTolerance)
{
    // The equality test is needed for two zeros: their tolerance is 0, and 0 is not less than 0.
    return a == b || std::abs(a - b) < std::max(std::abs(a), std::abs(b)) * relativeTolerance;
}

} // namespace ZELWrapper
