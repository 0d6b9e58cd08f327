#include "bridge/Utilities/AudioExportHandler/Inc/AudioExportHandler.h"

#include "bridge/AudioFormat.h"
#include "platform/framework/Contract.h"
#include "tessaro/support/Exceptions.h"
#include "tessaro/support/Lookup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace ZELWrapper {

using namespace Tessaro;

namespace {

// The place under which the host's contract facility files this class's one contract.
constexpr char kContractSource[] = "Utilities/AudioExportHandler/Inc/AudioExportHandler";
constexpr u32 kContractLine = 99;

template <u32 kBits>
u32 ToSigned(f32 sample)
{
    constexpr u32 kFullScale = 1u << (kBits - 1);
    if (sample >= 1)
        return kFullScale - 1;
    if (std::isnan(sample))
        return 0;
    return static_cast<u32>(static_cast<i32>(std::max(sample, -1.0f) * static_cast<f32>(kFullScale)));
}

u32 ToUnsigned8(f32 sample)
{
    return ToSigned<8>(sample) + 128;
}

u32 ToSigned24(f32 sample)
{
    return ToSigned<32>(sample) >> 8;
}

u32 ToFloat(f32 sample)
{
    return std::bit_cast<u32>(sample);
}

struct SampleEncoding {
    u32 bytes;
    /// Writes one channel's samples `step` bytes apart.
    void (*write)(std::span<const f32> samples, u8* out, size_t step);
};

template <u32 (*kEncode)(f32), u32 kBytes, std::endian kOrder = std::endian::little>
constexpr SampleEncoding Encoding()
{
    return {kBytes, [](std::span<const f32> samples, u8* out, size_t step) {
                for (size_t i = 0; i < samples.size(); ++i) {
                    const u32 bits = kEncode(samples[i]);
                    for (u32 byte = 0; byte < kBytes; ++byte) {
                        const u32 place = kOrder == std::endian::little ? byte : kBytes - 1 - byte;
                        out[i * step + place] = static_cast<u8>(bits >> (8 * byte));
                    }
                }
            }};
}

constexpr std::pair<u32, SampleEncoding> kEncodings[] = {
    {kHostSampleUInt8, Encoding<ToUnsigned8, 1>()},
    {kHostSampleInt8, Encoding<ToSigned<8>, 1>()},
    {kHostSampleInt16, Encoding<ToSigned<16>, 2>()},
    {kHostSampleInt24, Encoding<ToSigned24, 3>()},
    {kHostSampleInt32, Encoding<ToSigned<32>, 4>()},
    {kHostSampleFloat32, Encoding<ToFloat, 4>()},
    {kHostSampleInt16BigEndian, Encoding<ToSigned<16>, 2, std::endian::big>()},
    {kHostSampleInt24BigEndian, Encoding<ToSigned24, 3, std::endian::big>()},
    {kHostSampleInt32BigEndian, Encoding<ToSigned<32>, 4, std::endian::big>()},
    {kHostSampleFloat32BigEndian, Encoding<ToFloat, 4, std::endian::big>()},
};

} // namespace

u32 AudioSampleTypeToBytes(u32 sampleType)
{
    const auto encoding = Lookup(kEncodings, sampleType);
    return encoding ? encoding->bytes : 0;
}

void ConvertAudioSamples(u32 frames, u32 sampleType, std::span<const u32> channelOrder,
                         const f32* const* channelBuffers, u8* out)
{
    const auto encoding = Lookup(kEncodings, sampleType);
    if (!encoding)
        return;
    const size_t step = channelOrder.size() * encoding->bytes;
    for (size_t position = 0; position < channelOrder.size(); ++position)
        encoding->write({channelBuffers[channelOrder[position]], frames}, out + position * encoding->bytes,
                        step);
}

AudioExportHandler::AudioExportHandler(u32 channelType, u32 sampleType, f64 sampleRate)
    : mChannelType(channelType), mSampleType(sampleType), mSampleRate(sampleRate),
      mChannelCount(ChannelTypeToCount(channelType)), mSampleSize(AudioSampleTypeToBytes(sampleType))
{
    if (mSampleSize == 0)
        mxocore::utility::InputContractViolated("mSampleSize > 0", kContractSource, kContractLine);
    mChannelOrder.resize(mChannelCount);
    std::iota(mChannelOrder.begin(), mChannelOrder.end(), 0);
}

void AudioExportHandler::AllocateBuffers(u64 frames)
{
    FreeBuffers();
    constexpr u64 kMost = std::numeric_limits<u32>::max();
    const u64 samples = frames * mChannelCount;
    Require(frames <= kMost && samples * mSampleSize <= kMost, kErrMemoryNotAvailable);
    mSamples.resize(samples);
    mInterleavedBuffer.resize(samples * mSampleSize);
    for (u32 channel = 0; channel < mChannelCount; ++channel)
        mChannelBuffers.push_back(mSamples.data() + channel * frames);
    mFrames = static_cast<u32>(frames);
    mOwnsInterleaved = true;
}

void AudioExportHandler::FreeBuffers()
{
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
