/*
 * Holds the writer's settings and shows them to the library as streams, each with a property vault
 * and a single fixed codec. `mWrittenKinds` lists the streams that will be in the file and is what
 * adding, removing and presets change; the stream objects themselves stay. `Format` turns the
 * current property values into the plain description that the file classes take.
 */
#include "Settings.h"

#include "tessaro/FourCCs.h"
#include "tessaro/PropertyIds.h"

#include <cmath>

namespace Sample {
namespace {

constexpr CVLongProperty::Range kFrameSides{16, 8192};

class Codec final : public RefCounted<Codec, IVWriterCodec> {
public:
    // Keeps a view of the name and no copy, so the text must outlive the codec; the callers here
    // pass literals.
    Codec(u32 id, std::u16string_view name) : mId(id), mName(name) {}

    VRESULT GetId(u32* id) override { return Store(id, mId); }
    VRESULT GetName(char16_t* buffer, u32* length) override { return AnswerText(mName, buffer, length); }
    VRESULT GetProperties(IVPropertyVault** out) override { return Store(out, nullptr); }
    VRESULT OpenSettings() override { return kWarnCodecFunctionNotSupported; }
    VRESULT GetInfo(u32, const void*, void*, u32*, void*, u32*) override
    {
        return kWarnCodecAttributeNotSupported;
    }

private:
    u32 mId;
    std::u16string_view mName;
};

/// A stream with one codec.
class Stream final : public RefCounted<Stream, IVWriterStream> {
public:
    Stream(u32 kind, VInterfacePtr<IVPropertyVault> properties, VInterfacePtr<Codec> codec)
        : mKind(kind), mProperties(std::move(properties)), mCodec(std::move(codec))
    {
    }

    VRESULT GetKind(u32* streamKind) override { return Store(streamKind, mKind); }
    VRESULT GetMediaProperties(IVPropertyVault** out) override { return HandOut(out, mProperties); }
    VRESULT GetCodecCount(u32* count) override { return Store(count, 1); }
    VRESULT GetCodec(u32 index, IVWriterCodec** out) override
    {
        return index == 0 ? HandOut(out, mCodec) : kErrInvalidIndex;
    }
    VRESULT GetCurrentCodec(IVWriterCodec** out) override { return HandOut(out, mCodec); }
    // With one codec there is nothing to switch, so the argument is not looked at.
    VRESULT SelectCodec(IVWriterCodec*) override { return kOK; }

    VRESULT GetInfo(u32 id, u32, void* data, u32* size) override
    {
        return id == kInfoEnabled ? AnswerValue(true, data, size) : kWarnWriterAttributeNotSupported;
    }

private:
    u32 mKind;
    VInterfacePtr<IVPropertyVault> mProperties;
    VInterfacePtr<Codec> mCodec;
};

/// People write 29.97 and mean 30000/1001. The library reads the rate that the writer answers by the same rule,
/// in single precision as here, so the host renders the frames at the very rate that the file says.
Ratio ExactRate(f64 framesPerSecond)
{
    constexpr std::pair<f32, Ratio> kStandardRates[] = {
        {29.97f, {30000, 1001}},
        {59.94f, {60000, 1001}},
        {23.976f, {24000, 1001}},
    };
    constexpr f32 kRelativeTolerance = 0.0001f;

    // Rounding to thousandths makes 29.97 into 29970/1000, which the table then turns into
    // 30000/1001, while 25 remains 25000/1000.
    const Ratio thousandths{static_cast<u32>(std::lround(framesPerSecond * 1000)), 1000};
    const f32 rate = static_cast<f32>(thousandths.numerator) / static_cast<f32>(thousandths.denominator);
    for (const auto& [nominal, exact] : kStandardRates) {
        // The tolerance is relative: near 30 it is about 0.003, so 29.971 still counts as 29.97
        // but 30 does not.
        if (rate == nominal || std::abs(rate - nominal) < std::max(rate, nominal) * kRelativeTolerance)
            return exact;
    }
    return thousandths;
}

} // namespace

Settings::Settings(IVServicesManager* services, bool canHaveVideo)
{
    // The video properties are created even for a writer without video, so `mWidth` and its
    // neighbours are set in either case; only the stream is left out.
    const auto video = Make<CVPropertyVault>(services);
    mWidth = video->Add<CVLongProperty>({.id = kPropVideoWidth, .name = u"Width"},
                                        {.value = 640, .range = kFrameSides});
    mHeight = video->Add<CVLongProperty>({.id = kPropVideoHeight, .name = u"Height"},
                                         {.value = 360, .range = kFrameSides});
    mFrameRate = video->Add<CVFloatProperty>({.id = kPropVideoFrameRate, .name = u"Frame Rate"},
                                             {.value = 29.97, .range = {{1, 120}}});

    const auto audio = Make<CVPropertyVault>(services);
    // Each item's id is the rate itself, which lets `Audio` use the chosen id as the number of
    // samples per second.
    mSampleRate = audio->Add<CVEnumProperty>(
        {.id = kPropAudioSampleRate, .name = u"Sample Rate"},
        {.items = {{32000, u"32 kHz"}, {44100, u"44.1 kHz"}, {48000, u"48 kHz"}, {96000, u"96 kHz"}},
         .value = 48000});

    if (canHaveVideo) {
        // Video is listed before audio, and `GetStreamAt` numbers the streams in that order.
        mVideo = Make<Stream>(kVideoStream, video, Make<Codec>(FourCC("DIB "), u"Uncompressed"));
        mWrittenKinds.push_back(kVideoStream);
    }
    mAudio = Make<Stream>(kAudioStream, audio, Make<Codec>(FourCC("PCM "), u"16-bit stereo PCM"));
    mWrittenKinds.push_back(kAudioStream);
}

MediaFormat Settings::Format() const
{
    return {IsWritten(kVideoStream) ? std::optional(Video()) : std::nullopt,
            IsWritten(kAudioStream) ? std::optional(Audio()) : std::nullopt};
}

VideoFormat Settings::Video() const
{
    const FrameSize size{static_cast<u32>(mWidth->CurValue()), static_cast<u32>(mHeight->CurValue())};
    return {size, ExactRate(mFrameRate->CurValue())};
}

AudioFormat Settings::Audio() const
{
    return {static_cast<u32>(mSampleRate->CurId())};
}

VInterfacePtr<IVWriterStream> Settings::StreamOf(u32 streamKind) const
{
    // `mVideo` is null when the writer cannot have video, so asking for that stream throws here
    // and no null pointer gets out.
    Require(streamKind == kAudioStream || (streamKind == kVideoStream && mVideo), kErrWriterMediaNotFound);
    return streamKind == kVideoStream ? mVideo : mAudio;
}

// Makes the preset's streams the written ones: a preset with audio alone turns video off. The
// first loop only collects, so a stream kind that this writer lacks throws before any property has
// changed.
void Settings::Apply(IVPresetFileParser* preset)
{
    std::vector<u32> kinds;
    std::vector<VaultTransfer> transfers;
    for (u32 i = 0; i < ValueOrThrow(preset, &IVPresetFileParser::GetStreamCount); ++i) {
        // A copy and not a reference, because a reference into `kinds` would not survive its
        // growth.
        const u32 kind = kinds.emplace_back(ValueOrThrow(preset, &IVPresetFileParser::GetStreamKind, i));
        transfers.push_back({.preset = Fetch(preset, &IVPresetFileParser::GetMediaProperties, kind),
                             .target = Fetch(StreamOf(kind), &IVWriterStream::GetMediaProperties)});
    }
    Check(ApplyPresetVaults(transfers));
    // Replaced only once the properties have been applied, so a failure above leaves the list as
    // it was.
    mWrittenKinds = std::move(kinds);
}

VRESULT Settings::AddStream(IVWriterStream* stream)
{
    return Guarded([&] {
        // Only the kind is taken from the stream passed in. Adding one that is already written
        // succeeds and leaves a single entry.
        const u32 kind = ValueOrThrow(stream, &IVWriterStream::GetKind);
        // An exporter adds every stream of the file type as it starts, and gives up if that is refused.
        if (!IsWritten(kind))
            mWrittenKinds.push_back(kind);
    });
}

VRESULT Settings::RemoveStream(u32 streamKind)
{
    // `erase` returns how many entries went, so removing a kind that is not written is an error.
    return std::erase(mWrittenKinds, streamKind) ? kOK : kErrWriterMediaNotFound;
}

VRESULT Settings::GetStreamCount(u32* count)
{
    return Store(count, static_cast<u32>(mWrittenKinds.size()));
}

VRESULT Settings::GetStream(u32 streamKind, IVWriterStream** out)
{
    // A stream that exists but is not being written is answered with null, as if it were absent.
    return HandOut(out, IsWritten(streamKind) ? StreamOf(streamKind) : nullptr);
}

VRESULT Settings::GetStreamAt(u32 index, IVWriterStream** out)
{
    // The index counts written streams only, so removing video moves audio from 1 to 0.
    return index < mWrittenKinds.size() ? GetStream(mWrittenKinds[index], out) : kErrInvalidIndex;
}

} // namespace Sample
