// The conversion of the host's float samples, held against a plain one that converts a sample at a time.
#include "bridge/Utilities/AudioExportHandler/Inc/AudioConversion.h"

#include "tessaro/host/HostTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <span>
#include <vector>

namespace ZELWrapper {
namespace {

// The conversion as it was first written, with a branch for each edge and a byte at a time: slow, but plainly
// right, and what the fast one must match to the bit.
namespace Reference {

// Checks `ConvertAudioSamples` byte for byte against a slow conversion written out here. `Convert`
// looks a sample type up in a table, has its encoder turn a float into a `u32`, and stores the low
// bytes of that in the type's byte order, frame by frame. `Channels` supplies the input: edge
// values first, then random ones. The tests run both conversions over the same samples and channel
// order, into buffers filled alike beforehand, so that a byte written out of place shows as a
// difference.
template <u32 kBits>
u32 ToSigned(f32 sample)
{
    constexpr u32 kFullScale = 1u << (kBits - 1);
    // For 8 bits 1.0 would scale to 128, one above the largest value, 127; for 32 bits it would be
    // 2^31, which `i32` cannot hold. Infinity ends here too, while a NaN compares false and goes
    // on.
    if (sample >= 1)
        return kFullScale - 1;
    if (std::isnan(sample))
        return 0;
    // The cast cuts towards zero: with 8 bits -0.3 scales to -38.4 and gives -38, which is
    // 0xFFFFFFDA as a `u32`. The surplus high bytes are left out when the bytes are stored.
    return static_cast<u32>(static_cast<i32>(std::max(sample, -1.0f) * static_cast<f32>(kFullScale)));
}

u32 ToUnsigned8(f32 sample)
{
    // The sum wraps around in 32 bits: -1.0 gives -128 and so 0, silence gives 128, and 1.0 gives
    // 127 and so 255.
    return ToSigned<8>(sample) + 128;
}

u32 ToSigned24(f32 sample)
{
    // Dropping the low byte rounds down where scaling to 24 bits would cut towards zero: -0x1p-31f
    // gives 0xFFFFFFFF and then 0xFFFFFF, which is -1, not 0.
    return ToSigned<32>(sample) >> 8;
}

u32 ToFloat(f32 sample)
{
    return std::bit_cast<u32>(sample);
}

struct Encoding {
    u32 type;
    u32 bytes;
    u32 (*encode)(f32);
    bool bigEndian;
};

constexpr Encoding kEncodings[] = {
    {kHostSampleUInt8, 1, ToUnsigned8, false},          {kHostSampleInt8, 1, ToSigned<8>, false},
    {kHostSampleInt16, 2, ToSigned<16>, false},         {kHostSampleInt24, 3, ToSigned24, false},
    {kHostSampleInt32, 4, ToSigned<32>, false},         {kHostSampleFloat32, 4, ToFloat, false},
    {kHostSampleInt16BigEndian, 2, ToSigned<16>, true}, {kHostSampleInt24BigEndian, 3, ToSigned24, true},
    {kHostSampleInt32BigEndian, 4, ToSigned<32>, true}, {kHostSampleFloat32BigEndian, 4, ToFloat, true},
};

const Encoding* Find(u32 type)
{
    const auto found = std::ranges::find(kEncodings, type, &Encoding::type);
    return found == std::end(kEncodings) ? nullptr : found;
}

void Convert(u32 frames, u32 type, std::span<const u32> order, const f32* const* buffers, u8* out)
{
    const Encoding* encoding = Find(type);
    if (!encoding)
        return;
    for (size_t frame = 0; frame < frames; ++frame) {
        for (const u32 channel : order) {
            const u32 bits = encoding->encode(buffers[channel][frame]);
            // The lowest byte comes first: 0x123456 is stored as 56 34 12, or as 12 34 56 if
            // big-endian, where byte 0 goes to index 2.
            for (u32 byte = 0; byte < encoding->bytes; ++byte)
                out[encoding->bigEndian ? encoding->bytes - 1 - byte : byte] =
                    static_cast<u8>(bits >> (8 * byte));
            out += encoding->bytes;
        }
    }
}

} // namespace Reference

f32 FromBits(u32 bits)
{
    return std::bit_cast<f32>(bits);
}

/// The edges of every type's range, and what lies beyond them.
const std::vector<f32> kEdges = {
    0.0f,
    -0.0f,
    0.5f,
    -0.5f,
    0.3f,
    -0.3f,
    1.0f,
    -1.0f,
    std::nextafter(1.0f, 2.0f),
    std::nextafter(-1.0f, -2.0f),
    std::nextafter(1.0f, 0.0f),
    std::nextafter(-1.0f, 0.0f),
    1.5f,
    -1.5f,
    2.0f,
    -2.0f,
    1e30f,
    -1e30f,
    std::numeric_limits<f32>::max(),
    std::numeric_limits<f32>::lowest(),
    std::numeric_limits<f32>::infinity(),
    -std::numeric_limits<f32>::infinity(),
    std::numeric_limits<f32>::quiet_NaN(),
    -std::numeric_limits<f32>::quiet_NaN(),
    FromBits(0x7F800001), // signalling
    FromBits(0xFFFFFFFF),
    FromBits(0x00000001),
    FromBits(0x80000001),
    FromBits(0x007FFFFF),
    FromBits(0x807FFFFF),
    std::numeric_limits<f32>::min(),
    -std::numeric_limits<f32>::min(),
    1.0f / 128,
    -1.0f / 128,
    1.0f / 32768,
    -1.0f / 32768,
    0.5f / 32768,
    -0.5f / 32768,
    1.0f / 8388608,
    -1.0f / 8388608,
    0x1p-31f,
    -0x1p-31f,
};

/// The edges in every position of every channel, then a mix of in-range samples and of any bits at all.
std::vector<std::vector<f32>> Channels(size_t count, size_t frames)
{
    // Seeded from the sizes alone, so that a failing case gets the same samples on the next run.
    std::mt19937 random(static_cast<u32>(count * 7919 + frames));
    std::uniform_real_distribution<f32> inRange(-1.25f, 1.25f);
    std::vector<std::vector<f32>> channels(count, std::vector<f32>(frames));
    for (size_t channel = 0; channel < count; ++channel) {
        for (size_t frame = 0; frame < frames; ++frame) {
            // There are 42 edges, gone through three times: channel 0 has them in frames 0 to 125,
            // and channel 1, five further on, starts at -0.3 and has its last in frame 120. An
            // edge thus meets different frames and neighbours.
            const size_t edge = frame + channel * 5;
            channels[channel][frame] = edge < kEdges.size() * 3 ? kEdges[edge % kEdges.size()]
                                       : frame % 2 == 0         ? inRange(random)
                                                                : FromBits(static_cast<u32>(random()));
        }
    }
    return channels;
}

TEST(AudioConversion, MatchesTheSampleAtATimeConversionToTheBit)
{
    // The host's layouts, a count of no layout, and one of which not a frame fits the conversion's block.
    const size_t kLayouts[] = {1, 2, 6, 16, 3, 2049};
    const size_t kFrameCounts[] = {1, 7, 130, 3001};
    constexpr u8 kUntouched = 0xA5;

    for (const size_t channels : kLayouts) {
        for (const size_t frames : kFrameCounts) {
            if (channels * frames > 1 << 16)
                continue;
            const auto samples = Channels(channels, frames);
            std::vector<const f32*> buffers;
            for (const auto& channel : samples)
                buffers.push_back(channel.data());
            // Each position reads another channel than its own.
            std::vector<u32> order(channels);
            std::iota(order.rbegin(), order.rend(), 0);
            std::rotate(order.begin(), order.begin() + channels / 2, order.end());

            for (u32 type = 0; type <= kHostSampleCompressed + 1; ++type) {
                SCOPED_TRACE(testing::Message()
                             << channels << " channels, " << frames << " frames, type " << type);
                // Room for the widest sample, 4 bytes, and 16 bytes more that must keep their
                // filling, so that a write past the end is found.
                const size_t bytes = frames * channels * 4 + 16;
                std::vector<u8> expected(bytes, kUntouched);
                std::vector<u8> converted(bytes, kUntouched);
                Reference::Convert(static_cast<u32>(frames), type, order, buffers.data(), expected.data());
                ConvertAudioSamples(static_cast<u32>(frames), type, order, buffers.data(), converted.data());
                ASSERT_EQ(converted, expected);
                EXPECT_EQ(AudioSampleTypeToBytes(type),
                          Reference::Find(type) ? Reference::Find(type)->bytes : 0);
            }
        }
    }
}

TEST(AudioConversion, WritesNothingForNoChannelsOrFrames)
{
    const f32 sample = 0.5f;
    const f32* buffers[] = {&sample};
    const u32 order[] = {0};
    u8 out[4] = {1, 2, 3, 4};
    // One frame of no channels, then no frames of one channel.
    ConvertAudioSamples(1, kHostSampleInt32, {}, buffers, out);
    ConvertAudioSamples(0, kHostSampleInt32, order, buffers, out);
    EXPECT_EQ(std::vector<u8>(out, out + 4), (std::vector<u8>{1, 2, 3, 4}));
}

} // namespace
} // namespace ZELWrapper
