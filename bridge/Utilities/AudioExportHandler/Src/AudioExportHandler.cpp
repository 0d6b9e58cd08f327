/*
 * Holds the buffers through which audio is exported: one block of float samples cut into a plane
 * per channel, and a byte buffer for the interleaved form. The constructor fixes the channel
 * count, the sample size and the channel order. `AllocateBuffers` must run before `Convert`, which
 * hands both buffers to `ConvertAudioSamples`.
 */
#include "bridge/Utilities/AudioExportHandler/Inc/AudioExportHandler.h"

#include "bridge/AudioFormat.h"
#include "platform/framework/Contract.h"
#include "tessaro/support/Exceptions.h"

#include <limits>
#include <numeric>

namespace ZELWrapper {

using namespace Tessaro;

namespace {

// The place under which the host's contract facility files this class's one contract.
constexpr char kContractSource[] = "Utilities/AudioExportHandler/Inc/AudioExportHandler";
constexpr u32 kContractLine = 99;

} // namespace

AudioExportHandler::AudioExportHandler(u32 channelType, u32 sampleType, f64 sampleRate)
    : mChannelType(channelType), mSampleType(sampleType), mSampleRate(sampleRate),
      mChannelCount(ChannelTypeToCount(channelType)), mSampleSize(AudioSampleTypeToBytes(sampleType))
{
    if (mSampleSize == 0)
        mxocore::utility::InputContractViolated("mSampleSize > 0", kContractSource, kContractLine);
    mChannelOrder.resize(mChannelCount);
    // The order starts as the identity: 0, 1, 2 and so on.
    std::iota(mChannelOrder.begin(), mChannelOrder.end(), 0);
}

void AudioExportHandler::AllocateBuffers(u64 frames)
{
    FreeBuffers();
    constexpr u64 kMost = std::numeric_limits<u32>::max();
    const u64 samples = frames * mChannelCount;
    // Checked before anything is resized, though the old buffers are gone by then. Stereo 16-bit
    // audio of 48000 frames needs 96000 samples and 192000 bytes.
    Require(frames <= kMost && samples * mSampleSize <= kMost, kErrMemoryNotAvailable);
    mSamples.resize(samples);
    mInterleavedBuffer.resize(samples * mSampleSize);
    // Planes lie end to end, so with 1000 frames channel 1 starts at sample 1000. The pointers
    // hold only while `mSamples` is not resized.
    for (u32 channel = 0; channel < mChannelCount; ++channel)
        mChannelBuffers.push_back(mSamples.data() + channel * frames);
    mFrames = static_cast<u32>(frames);
    mOwnsInterleaved = true;
}

void AudioExportHandler::FreeBuffers()
{
    // Fresh vectors are assigned because `clear` would keep the capacity.
    mChannelBuffers = std::vector<f32*>();
    mSamples = std::vector<f32>();
    mInterleavedBuffer = std::vector<u8>();
    mFrames = 0;
    mOwnsInterleaved = false;
}

void AudioExportHandler::Convert(u32 frames)
{
    ConvertAudioSamples(frames, mSampleType, mChannelOrder, mChannelBuffers.data(), mInterleavedBuffer.data());
}

} // namespace ZELWrapper
