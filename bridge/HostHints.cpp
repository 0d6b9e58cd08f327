#include "bridge/HostHints.h"

#include "bridge/AudioFormat.h"
#include "bridge/ZELWrapperInstance.h"
#include "platform/framework/FrameRate.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/SizeQuery.h"

#include <cmath>
#include <limits>

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr std::pair<u32, u32> kFieldTypeHints[] = {
    {kHostProgressive, kHintProgressive},
    {kHostUpperFieldFirst, kHintUpperFieldFirst},
    {kHostLowerFieldFirst, kHintLowerFieldFirst},
};

constexpr u32 kUnknownChannelMask = 0xFFFFFFFF;
constexpr u32 kHintField7 = 32;

/// No instance, and a host that does not answer, both give what the built-in entries give.
template <class Answer>
VRESULT WithSource(u64 context, Answer answer)
{
    auto* instance = reinterpret_cast<ZELWrapperInstance*>(context);
    if (!instance)
        return kErrInterfaceUnknown;
    return Guarded([&] { return answer(instance->Source()); }, kErrInterfaceUnknown);
}

/// Both numbers are asked for before either is written, so that a failure leaves the caller's alone.
template <u32 kFirstKey, u32 kSecondKey>
VRESULT GetNumberPair(u32* first, u32* second, u64 context)
{
    return WithSource(context, [&](SourceInfo& source) {
        const u32 firstAnswer = source.Ask(kFirstKey).value().number;
        const u32 secondAnswer = source.Ask(kSecondKey).value().number;
        u32& firstOut = Required(first);
        u32& secondOut = Required(second);
        firstOut = firstAnswer;
        secondOut = secondAnswer;
    });
}

/// Sets the kind and the value; the rest of the caller's time code is the caller's. A time that no time code
/// holds is answered as by a host that gives none.
template <u32 kKey>
VRESULT GetTime(TessTimeCode* out, u64 context)
{
    if (!out)
        return kErrInvalidArgument;
    return WithSource(context, [&](SourceInfo& source) {
        const auto time = TessTimeCode::At(source.Ask(kKey).value().ticks, source.TicksPerSecond());
        if (!time)
            return kErrInterfaceUnknown;
        out->kind = time->kind;
        out->value = time->value;
        return kOK;
    });
}

VRESULT GetFrameRate(f32* framesPerSecond, u64 context)
{
    return WithSource(context, [&](SourceInfo& source) {
        const HostTicks ticks = source.Ask(ExportInfoSuite::kTicksPerFrame).value().ticks;
        return Store(framesPerSecond, static_cast<f32>(mxomediatypes::FrameRate::Create(ticks).GetValue()));
    });
}

VRESULT GetFieldType(u32* fieldType, u64 context)
{
    return WithSource(context, [&](SourceInfo& source) {
        const auto hint = Lookup(kFieldTypeHints, source.Ask(ExportInfoSuite::kFieldType).value().number);
        return hint ? Store(fieldType, *hint) : kErrUnknown;
    });
}

VRESULT GetChannelMask(u32* mask, u64 context)
{
    return WithSource(context, [&](SourceInfo& source) {
        const u32 channelType = source.Ask(ExportInfoSuite::kChannelType).value().number;
        return Store(mask, Lookup(kChannelMasks, channelType).value_or(kUnknownChannelMask));
    });
}

/// Truncated toward zero. A rate that no u32 holds, or none at all, is answered as by a host that gives none.
VRESULT GetSampleRate(u32* samplesPerSecond, u64 context)
{
    return WithSource(context, [&](SourceInfo& source) {
        const f64 whole = std::trunc(source.Ask(ExportInfoSuite::kSampleRate).value().real);
        if (!(whole >= 0 && whole <= std::numeric_limits<u32>::max()))
            return kErrInterfaceUnknown;
        return Store(samplesPerSecond, static_cast<u32>(whole));
    });
}

VRESULT HintField7(u32* out, u64 context)
{
    return WithSource(context, [&](SourceInfo&) { return Store(out, kHintField7); });
}

VRESULT GetIdentifierText(char16_t* buffer, u32* length, u64 context)
{
    return WithSource(context, [&](SourceInfo&) {
        return AnswerTerminatedText(u"IIIIIIII-IIII-IIII-IIII-IIIIIIIIIIII", buffer, length);
    });
}

} // namespace

void OverrideHintServices(VHintServices01& hints)
{
    hints.GetFrameSize = GetNumberPair<ExportInfoSuite::kWidth, ExportInfoSuite::kHeight>;
    hints.GetFrameRate = GetFrameRate;
    hints.GetFieldType = GetFieldType;
    hints.GetTimeField4 = GetTime<ExportInfoSuite::kVideoDuration>;
    hints.GetChannelMask = GetChannelMask;
    hints.HintField7 = HintField7;
    hints.GetSampleRate = GetSampleRate;
    hints.HintField9 = [](void*, u64) { return kErrInterfaceUnknown; };
    hints.GetTimeField10 = GetTime<ExportInfoSuite::kAudioDuration>;
    hints.GetIdentifierText = GetIdentifierText;
}

void OverrideAdvanceHintServices(VAdvanceHintServices00& hints)
{
    hints.GetAdvanceHints =
        GetNumberPair<ExportInfoSuite::kAspectNumerator, ExportInfoSuite::kAspectDenominator>;
}

} // namespace ZELWrapper
