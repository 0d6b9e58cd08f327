#include "engine/FormatNegotiation.h"

#include "engine/StreamFormats.h"
#include "engine/WriterGeometry.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/support/Capabilities.h"

#include <cmath>
#include <numeric>

namespace Tessaro {

namespace {

constexpr u32 LowestBit(u32 mask)
{
    return mask & (~mask + 1);
}

/// To a thousandth of a frame, since a writer that names 29.97 means 30000/1001.
bool IsSlower(f64 rate, f64 other)
{
    return std::round(rate * 1000) < std::round(other * 1000);
}

/// Chooses the format that a job's first filter, or else its writer, is told. Where the plug-ins do not answer,
/// or accept anything, that is the source's.
class VideoFormatChoice {
public:
    VideoFormatChoice(CVPipeline& core, IVWriter& writer, u32 flags, bool hasFilters)
        : mCore(core), mWriter(writer), mSource(VideoStreamFormat::Of(core.InputProperties())),
          mPreview(flags & kPassPreview), mUnconverted(flags == kPassWriting && !hasFilters)
    {
    }

    VideoStreamFormat Choose() const
    {
        VideoStreamFormat format = mSource;
        format.size = Size();
        format.pixelAspect = PixelAspect(format.size);
        format.frameRate = AnswersInTicks() ? FrameRate<i64>() : FrameRate<f32>();
        format.pixelFormat = mPreview ? mSource.pixelFormat : PixelFormat();
        return format;
    }

private:
    u32 GroupIndex() const { return mCore.Configuration().groupIndex; }

    FrameSize Size() const
    {
        const auto sizes = AskInfo(mCore, kInfoFrameSizes).List<FrameSize>();
        if (sizes.IsAny())
            return mPreview ? ReadWriterSourceSize(mWriter, GroupIndex()).value_or(mSource.size) : mSource.size;
        if (mUnconverted && sizes.Contains(mSource.size))
            return mSource.size;
        if (sizes.HasValue())
            return sizes.GetValue();
        return sizes.Values().empty() ? mSource.size : sizes.Values().front();
    }

    Ratio PixelAspect(FrameSize size) const
    {
        if (mPreview)
            return ComputeWriterPixelAspectRatio(mWriter, GroupIndex(), size).value_or(mSource.pixelAspect);
        const auto aspects = AskInfo(mCore, kInfoPixelAspects).List<Ratio>();
        if (mUnconverted && aspects.Accepts(mSource.pixelAspect))
            return mSource.pixelAspect;
        // As with the size, what can be converted takes the writer's first choice.
        if (aspects.HasValue())
            return aspects.GetValue();
        const bool anyOrNone = aspects.IsAny() || aspects.Values().empty();
        return anyOrNone ? mSource.pixelAspect : aspects.Values().front();
    }

    bool AnswersInTicks() const
    {
        const u32 fileType = ValueOrThrow(&mWriter, &IVWriter::GetSelectedFileType);
        return ValueOrThrow(&mWriter, &IVWriter::GetFourCC, fileType) == kFourCCWindowsMedia;
    }

    template <class Rate>
    f32 FrameRate() const
    {
        const InfoAnswer answer = AskInfo(mCore, kInfoFrameRates);
        const auto range = answer.Range<Rate>();
        const bool outside = range && (IsSlower(mSource.frameRate, FramesPerSecond(range->minimum)) ||
                                       IsSlower(FramesPerSecond(range->maximum), mSource.frameRate));
        if (mUnconverted && !outside)
            return mSource.frameRate;
        if (const auto preferred = answer.PreferredRate<Rate>())
            return FramesPerSecond(*preferred);
        return outside ? FramesPerSecond(std::midpoint(range->minimum, range->maximum)) : mSource.frameRate;
    }

    u32 PixelFormat() const
    {
        const u32 source = mSource.pixelFormat;
        const InfoAnswer answer = AskInfo(mCore, kInfoPixelFormats);
        if (answer.result != kOK)
            return source;
        const u32 mask = answer.As<u32>().value_or(0);
        const u32 preferred = answer.Preferred<u32>().value_or(0);
        if (preferred == 0)
            return PixelFormatWithoutPreference(mask);
        const bool accepted = mask == kAnyValue || (mask & source) == source;
        return mUnconverted && accepted ? source : preferred;
    }

    /// A plug-in that gives `mask` may still refuse the question when it is offered no room for a preference.
    u32 PixelFormatWithoutPreference(u32 mask) const
    {
        u32 secondMask = 0;
        u32 size = sizeof secondMask;
        if (mCore.GetHint(kInfoPixelFormats, nullptr, &secondMask, &size, nullptr, nullptr) == kOK)
            return LowestBit(mSource.pixelFormat);
        Require((mask & secondMask) != 0, kErrIncompatibleColorSpace);
        return LowestBit(mask & secondMask);
    }

    CVPipeline& mCore;
    IVWriter& mWriter;
    const VideoStreamFormat mSource;
    const bool mPreview;
    /// The writer gets the source's very bytes, and would misread them if it were told anything else.
    const bool mUnconverted;
};

/// Tells each filter what it receives, starting with `format`, and answers what the last one puts out.
VideoStreamFormat DescribeToFilters(const FilterList& chain, VideoStreamFormat format,
                                    IVInputProperties& running)
{
    for (const auto& filter : chain) {
        if (const auto input = Fetch(filter, &IVFilter::GetInputProperties))
            format.WriteTo(*input);
        if (const auto output = Fetch(filter, &IVFilter::GetOutputProperties))
            VideoStreamFormat::Of(*output).WriteTo(running);
        format = VideoStreamFormat::Of(running);
    }
    return format;
}

/// Audio filters are told nothing; they only say what they put out.
AudioStreamFormat OutputOf(const FilterList& audioFilters, IVInputProperties& running)
{
    for (const auto& filter : audioFilters) {
        if (const auto output = Fetch(filter, &IVFilter::GetOutputProperties))
            AudioStreamFormat::Of(*output).WriteTo(running);
    }
    return AudioStreamFormat::Of(running, AudioStreamFormat::WriterDefaults());
}

/// `writer` is empty in a job that writes nothing. Tells whether the writer has a stream to be told of.
template <class Format>
bool DescribeToWriter(const VInterfacePtr<IVPushWriter>& writer, u32 streamKind, const Format& format)
{
    const auto stream = Fetch(writer, &IVPushWriter::GetStreamInputProperties, streamKind, 0u);
    if (stream)
        format.WriteTo(*stream);
    return stream != nullptr;
}

} // namespace

std::optional<AudioStreamFormat> NegotiateFormats(CVPipeline& core, const PassComponents& components, u32 flags)
{
    const auto writer = core.Configuration().Writer<IVPushWriter>();
    if (!writer)
        return std::nullopt;
    IVInputProperties& running = core.InputProperties();

    if (StreamOf(*writer, kVideoStream)) {
        const FilterList& chain = components.videoChain;
        const VideoStreamFormat chosen = VideoFormatChoice(core, *writer, flags, !chain.empty()).Choose();
        DescribeToWriter(components.writer, kVideoStream, DescribeToFilters(chain, chosen, running));
    }
    if (!(flags & kPassWriting) || !StreamOf(*writer, kAudioStream))
        return std::nullopt;
    const AudioStreamFormat told = OutputOf(components.audioFilters, running);
    if (!DescribeToWriter(components.writer, kAudioStream, told))
        return std::nullopt;
    return told;
}

} // namespace Tessaro
