#include "bridge/PreviewSettings.h"

#include "bridge/AudioFormat.h"
#include "bridge/AudioNegotiation.h"
#include "bridge/SourceInfo.h"
#include "bridge/VideoNegotiation.h"
#include "engine/WriterGeometry.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/WriterExtensions.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

void PreviewVideo(IVWriter& writer, IVPipeline& pipeline, SourceInfo& source, exQueryOutputSettingsRec& record)
{
    const u32 group = record.multiGroupIndex;
    record.fieldType = NegotiateFieldType(pipeline);

    const FrameSize size = ReadWriterSourceSize(writer, group).value_or(FrameSize{});
    record.width = size.width;
    record.height = size.height;
    record.ticksPerFrame = NegotiateFrameRate(writer, pipeline, source.FramesPerSecond()).GetTicksPerFrame();

    const Ratio aspect = SelectedFourCC(writer) == kFourCCWindowsMedia
                             ? ComputeWriterPixelAspectRatio(writer, group, size).value_or(Ratio{})
                             : NegotiatePixelAspectRatio(pipeline);
    record.pixelAspectNumerator = aspect.numerator;
    record.pixelAspectDenominator = aspect.denominator;
}

void PreviewAudio(IVWriter& writer, SourceInfo& source, exQueryOutputSettingsRec& record)
{
    AudioFormat format{.channelType = source.ChannelType()};
    format.sampleType = NegotiateAudioSampleType(writer, format.sampleType);
    NegotiateAudioChannelType(writer, format.channelType);
    format.sampleRate = NegotiateAudioSampleRate(writer, format.sampleRate);

    VAudioDescription description;
    if (const auto describer = Query<IVWriterAudioDescription>(&writer))
        describer->GetAudioDescription(record.multiGroupIndex, &description);

    record.sampleType = description.compressed ? kHostSampleCompressed : format.sampleType;
    record.channelType = format.channelType;
    record.sampleRate = format.sampleRate;
}

void PreviewBitrate(IVWriter& writer, IVInputProperties& input, exQueryOutputSettingsRec& record)
{
    constexpr auto kNominalDuration = TessTimeCode::Length(1000);
    if (record.wantVideo)
        input.SetVideoDuration(&kNominalDuration);
    if (record.wantAudio)
        input.SetAudioDuration(&kNominalDuration);

    if (const auto extended = Query<IVWriterEx>(&writer)) {
        const u64 bytesPerSecond = ValueOr(0, extended, &IVWriterEx::GetDataRate);
        record.kilobitsPerSecond = static_cast<u32>(bytesPerSecond * 8 / 1000);
    }
}

} // namespace

HostResult QueryPreviewSettings(const ExportContext& context, SourceInfo& source,
                                exQueryOutputSettingsRec& record)
{
    source.AcquireSuites();
    const auto pipeline = Fetch(&context.engine, &IVTranscoderEngine2::CreatePushPipeline);
    if (!pipeline || pipeline->AddComponent(kWriterComponent, &context.writer, /*enabled=*/1) != kOK)
        return kHostUnsupported;

    if (record.wantVideo)
        PreviewVideo(context.writer, *pipeline, source, record);
    if (record.wantAudio)
        PreviewAudio(context.writer, source, record);
    if (const auto input = Fetch(pipeline, &IVPipeline::GetInputProperties))
        PreviewBitrate(context.writer, *input, record);
    return kHostOK;
}

} // namespace ZELWrapper
