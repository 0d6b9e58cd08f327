/*
 * Runs an export of sound alone, from opening the pipeline to ending the last pass. Setup agrees
 * on a format with the writer and fixes the number of samples; each pass then sends that same
 * track through a feed of its own. A progress update that does not answer kHostOK stops the pass
 * between two chunks.
 */
#include "bridge/AudioOnlyRun.h"

#include "bridge/AudioNegotiation.h"
#include "bridge/Markers.h"
#include "platform/foundation/CheckedArithmetic.h"
#include "platform/framework/Localizer.h"
#include "services/Diagnostics.h"

#include <algorithm>
#include <optional>

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr char kUpmixingError[] =
    "$$$/Kinetra/ZELWrapper/UpmixingError=The number of output audio channel(s) needs to be the same as the "
    "number of input audio channel(s) or lower e.g. mono to stereo is not allowed.";

} // namespace

AudioOnlyRun::AudioOnlyRun(const ExportContext& context, const ExportRequest& request)
    : mContext(context), mRequest(request)
{
}

HostResult AudioOnlyRun::ExportAudioOnly()
{
    const auto path = QueryOutputPath(mFileSuite, mRequest.fileObject, "Internal Error in ExportFileSuit.");
    mPipeline = OpenPipeline(mContext, path, "Creation of push pipeline failed.");
    // Setup reads the input properties from mPipeline, so the pipeline has to be open by now.
    AudioTrack track = SetUpAudio();
    TransferMarkers(mContext, mRequest);
    // A reported count of 0 is raised to 1, since otherwise nothing would be written.
    const u32 passCount = std::max(1u, ValueOr(1, mPipeline, &IVPipeline::GetPassCount, kAudioStream));

    HostResult result = kHostOK;
    for (u32 done = 0; done < passCount && result == kHostOK; ++done)
        result = WritePass(track, done + 1, passCount);
    return result;
}

AudioTrack AudioOnlyRun::SetUpAudio()
{
    IVWriter& writer = mContext.writer;
    AudioFormat format;
    format.sampleRate = AgreeOnSampleRate(writer, format.sampleRate);
    VInterfacePtr<IVInputProperties> input;
    CheckStep(mPipeline->GetInputProperties(input.Put()), "Getting input properties from pipeline failed.");

    CountSamples(format.sampleRate); // An empty range fails before the writer is asked for more.
    format.channelType = AgreeOnChannelType(mContext, mSource.ChannelType(), Localize(kUpmixingError).c_str(),
                                            "Getting audio channel type failed.");
    format.sampleType = NegotiateAudioSampleType(writer, format.sampleType);
    format.sampleRate = AgreeOnSampleRate(writer, format.sampleRate); // Once more, now that it knows the rest.
    // Counted again because the rate may have changed: 10 seconds are 441000 samples at 44100 Hz
    // but 480000 at 48000 Hz.
    const i64 sampleCount = CountSamples(format.sampleRate);
    format.samplesPerChunk = QueryAudioChunkSize(writer).value_or(format.samplesPerChunk);
    format.interleaved = QueryAudioInterleave(writer);

    // The total of 0 makes the duration a plain sample count instead of a time.
    ConfigureAudioInput(format, sampleCount, /*totalSamples=*/0, *input);
    return {format, mRequest.start, sampleCount};
}

i64 AudioOnlyRun::CountSamples(u32 sampleRate) const
{
    const HostTicks ticksPerSample = mTicksPerSecond / sampleRate;
    // A rate above the clock's ticks per second rounds down to 0 here, and the division below
    // would then be by zero.
    if (ticksPerSample == 0)
        throw ExportFailure{kErrIncompatibleSampleRate, "The sample rate is finer than the host's clock."};
    // A part of a sample at the end is dropped: at 5 ticks per sample, 23 ticks make 4 samples. A
    // range shorter than one sample gives 0 and fails like an empty or reversed one.
    const i64 count = WithinTheClock(CheckedSubtract(mRequest.end, mRequest.start)) / ticksPerSample;
    if (count <= 0)
        FailWithZeroDuration(mContext.errors, "The source medium is of zero duration.");
    return count;
}

// The new feed starts at sample 0, so each pass fetches the whole range again, into the track's
// same buffers.
HostResult AudioOnlyRun::WritePass(AudioTrack& track, u32 number, u32 passCount)
{
    const PassProgress progress(mProgressSuite, mContext.host.exporterID, number, passCount);
    // The audio renderer is made before the pass begins, and let go of before a failed pass is ended.
    std::optional<OpenPass> pass;
    AudioFeed audio(mAudioSuite, mContext.host.exporterID, track);
    // Locals are destroyed in reverse order of declaration. The pass is declared above the feed
    // though filled only here, so it outlives the feed when a step throws.
    pass.emplace(*mPipeline, number, OpenPass::EndLock::kNone, "Pipeline BeginWriting failed.");

    HostResult result = kHostOK;
    while (result == kHostOK && !audio.IsDone()) {
        CheckStep(audio.WriteAudioChunk(*mPipeline), "Writing audio sample failed. Error code: 20");
        // Skipped chunks count as done, so progress still reaches the total when the host runs out
        // of audio early.
        result = progress.Update(audio.SamplesDone(), track.totalSamples);
    }
    if (result != kHostOK)
        TraceError("Some error occured during encode.", result);
    // Reached after a stopped loop as well, so the pass is ended either way and is told the
    // result.
    return pass->End(result, "Pipeline EndWriting failed. Error code: 20");
}

} // namespace ZELWrapper
