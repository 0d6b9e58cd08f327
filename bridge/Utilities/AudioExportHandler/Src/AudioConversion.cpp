#include "bridge/Utilities/AudioExportHandler/Inc/AudioConversion.h"

#include "tessaro/host/HostTypes.h"
#include "tessaro/support/Lookup.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// A chunk is converted in two steps that the compiler turns into vector code: its channels are interleaved as
// floats, a block at a time, and the interleaved floats are then converted and stored in one straight run.
// Every step is free of branches, since a comparison of floats may raise a floating-point exception, and the
// compiler then keeps each branch as it was written, one sample at a time.

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr u32 kSignBit = 0x80000000;
constexpr u32 kOneBits = 0x3F800000;
constexpr u32 kMinusOneBits = kSignBit | kOneBits;
constexpr u32 kInfinityBits = 0x7F800000;

/// All ones when `condition` holds, else 0.
constexpr u32 Mask(bool condition)
{
    return 0u - static_cast<u32>(condition);
}

constexpr u32 Select(u32 mask, u32 whenSet, u32 otherwise)
{
    return (whenSet & mask) | (otherwise & ~mask);
}

/// trunc(sample × 2^(kBits−1)) in two's complement; 1 and above (+∞) give the maximum, below −1 (−∞) the
/// minimum, and NaN 0. The comparisons are made on the sample's bits, and the product is formed only of a
/// sample in [−1, 1), so that it always fits the integer.
template <u32 kBits>
u32 ToSigned(f32 sample)
{
    constexpr f32 kFullScale = static_cast<f32>(1u << (kBits - 1));
    constexpr u32 kMaximum = (1u << (kBits - 1)) - 1;
    const u32 bits = std::bit_cast<u32>(sample);
    const u32 isNaN = Mask((bits & ~kSignBit) > kInfinityBits);
    const u32 isFull = Mask(bits - kOneBits <= kInfinityBits - kOneBits);
    const u32 isBelowMinusOne = Mask(bits > kMinusOneBits);
    const u32 clamped = Select(isBelowMinusOne, kMinusOneBits, bits) & ~(isNaN | isFull);
    const auto scaled = static_cast<u32>(static_cast<i32>(std::bit_cast<f32>(clamped) * kFullScale));
    return Select(isFull, kMaximum, scaled);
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

u16 Swap16(u16 value)
{
    return static_cast<u16>(value << 8 | value >> 8);
}

/// The low three bytes, reversed.
u32 Swap24(u32 value)
{
    return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

template <std::endian kOrder>
void Store16(u8* to, u16 value)
{
    if constexpr (kOrder != std::endian::native)
        value = Swap16(value);
    std::memcpy(to, &value, sizeof value);
}

/// The low `kBytes` bytes of `word`, in `kOrder`. `kShuffles`: the processor can shuffle the bytes of a vector.
template <u32 kBytes, std::endian kOrder, bool kShuffles>
void Store(u8* to, u32 word)
{
    if constexpr (kBytes == 1) {
        *to = static_cast<u8>(word);
    } else if constexpr (kBytes == 2) {
        Store16<kOrder>(to, static_cast<u16>(word));
    } else if constexpr (kBytes == 3) {
        // Swapped first, so that both orders store the same way: the compiler shuffles those stores well.
        const u32 lowFirst = kOrder == std::endian::little ? word : Swap24(word);
        for (u32 byte = 0; byte < kBytes; ++byte)
            to[byte] = static_cast<u8>(lowFirst >> (8 * byte));
    } else if constexpr (kOrder == std::endian::native) {
        std::memcpy(to, &word, sizeof word);
    } else if constexpr (kShuffles) {
        word = __builtin_bswap32(word);
        std::memcpy(to, &word, sizeof word);
    } else {
        // As two swapped halves, which vector shifts can do.
        const auto high = static_cast<u16>(word >> 16);
        const auto low = static_cast<u16>(word);
        Store16<kOrder>(to, kOrder == std::endian::big ? high : low);
        Store16<kOrder>(to + 2, kOrder == std::endian::big ? low : high);
    }
}

using EncodeRun = void (*)(const f32* samples, size_t count, u8* out);

template <u32 (*kEncode)(f32), u32 kBytes, std::endian kOrder, bool kShuffles>
void Encode(const f32* samples, size_t count, u8* out)
{
    for (size_t i = 0; i < count; ++i)
        Store<kBytes, kOrder, kShuffles>(out + i * kBytes, kEncode(samples[i]));
}

/// The 24-bit types for a processor that cannot shuffle bytes: the samples are converted a block at a time in
/// vectors, and each is then stored as a whole word whose last byte the next sample overwrites.
template <std::endian kOrder>
void Encode24InWords(const f32* samples, size_t count, u8* out)
{
    constexpr size_t kBlock = 512;
    std::array<u32, kBlock> words;
    for (size_t first = 0; first < count; first += kBlock) {
        const size_t block = std::min(kBlock, count - first);
        for (size_t i = 0; i < block; ++i)
            words[i] = ToSigned24(samples[first + i]);
        u8* to = out + 3 * first;
        for (size_t i = 0; i < block; ++i) {
            const u32 lowFirst = kOrder == std::endian::little ? words[i] : Swap24(words[i]);
            words[i] = std::endian::native == std::endian::little ? lowFirst : __builtin_bswap32(lowFirst);
        }
        for (size_t i = 0; i + 1 < block; ++i)
            std::memcpy(to + 3 * i, &words[i], sizeof words[i]);
        std::memcpy(to + 3 * (block - 1), &words[block - 1], 3);
    }
}

using Interleave = void (*)(std::span<const u32> channelOrder, const f32* const* channelBuffers, size_t first,
                            size_t frames, f32* to);

/// Two channels interleave well as written: the compiler shuffles whole vectors of them into place.
void InterleavePairs(std::span<const u32> channelOrder, const f32* const* channelBuffers, size_t first,
                     size_t frames, f32* to)
{
    const f32* left = channelBuffers[channelOrder[0]] + first;
    const f32* right = channelBuffers[channelOrder[1]] + first;
    for (size_t frame = 0; frame < frames; ++frame) {
        to[2 * frame] = left[frame];
        to[2 * frame + 1] = right[frame];
    }
}

/// Four samples of a channel, or of a frame.
using Lanes [[gnu::vector_size(16)]] = f32;

Lanes LoadLanes(const f32* from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

void StoreLanes(f32* to, Lanes lanes)
{
    std::memcpy(to, &lanes, sizeof lanes);
}

/// Lane i of row j becomes lane j of row i.
void Transpose(Lanes& a, Lanes& b, Lanes& c, Lanes& d)
{
    const Lanes abLow = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Lanes abHigh = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Lanes cdLow = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Lanes cdHigh = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(abLow, cdLow, 0, 1, 4, 5);
    b = __builtin_shufflevector(abLow, cdLow, 2, 3, 6, 7);
    c = __builtin_shufflevector(abHigh, cdHigh, 0, 1, 4, 5);
    d = __builtin_shufflevector(abHigh, cdHigh, 2, 3, 6, 7);
}

/// A channel count that the compiler cannot shuffle on its own, four frames at a time: each four channels are
/// transposed, and a last pair is laid between their rows. The frames that remain go one at a time.
template <size_t kChannels>
void InterleaveFours(std::span<const u32> channelOrder, const f32* const* channelBuffers, size_t first,
                     size_t frames, f32* to)
{
    static_assert(kChannels % 2 == 0);
    constexpr size_t kFours = kChannels / 4;
    constexpr bool kPair = kChannels % 4 != 0;
    std::array<const f32*, kChannels> from;
    for (size_t position = 0; position < kChannels; ++position)
        from[position] = channelBuffers[channelOrder[position]] + first;

    size_t frame = 0;
    for (; frame + 4 <= frames; frame += 4) {
        f32* row = to + frame * kChannels;
        for (size_t four = 0; four < kFours; ++four) {
            const f32* const* channel = from.data() + 4 * four;
            Lanes a = LoadLanes(channel[0] + frame);
            Lanes b = LoadLanes(channel[1] + frame);
            Lanes c = LoadLanes(channel[2] + frame);
            Lanes d = LoadLanes(channel[3] + frame);
            Transpose(a, b, c, d);
            StoreLanes(row + 4 * four, a);
            StoreLanes(row + kChannels + 4 * four, b);
            StoreLanes(row + 2 * kChannels + 4 * four, c);
            StoreLanes(row + 3 * kChannels + 4 * four, d);
        }
        if constexpr (kPair) {
            // Frames 0 and 1 of the pair, then 2 and 3, each pair filling the gap at the end of two rows.
            const Lanes x = LoadLanes(from[kChannels - 2] + frame);
            const Lanes y = LoadLanes(from[kChannels - 1] + frame);
            const Lanes pairs[] = {__builtin_shufflevector(x, y, 0, 4, 1, 5),
                                   __builtin_shufflevector(x, y, 2, 6, 3, 7)};
            for (size_t half = 0; half < 2; ++half) {
                f32* gap = row + (2 * half + 1) * kChannels - 2;
                std::memcpy(gap, &pairs[half], 2 * sizeof(f32));
                std::memcpy(gap + kChannels, reinterpret_cast<const f32*>(&pairs[half]) + 2, 2 * sizeof(f32));
            }
        }
    }
    for (; frame < frames; ++frame) {
        for (size_t position = 0; position < kChannels; ++position)
            to[frame * kChannels + position] = from[position][frame];
    }
}

void InterleaveAny(std::span<const u32> channelOrder, const f32* const* channelBuffers, size_t first,
                   size_t frames, f32* to)
{
    const size_t channels = channelOrder.size();
    for (size_t position = 0; position < channels; ++position) {
        const f32* from = channelBuffers[channelOrder[position]] + first;
        for (size_t frame = 0; frame < frames; ++frame)
            to[frame * channels + position] = from[frame];
    }
}

// The tests build the conversion once more without the AVX2 kernels, to hold those of any processor too.
#if defined(__x86_64__) && !defined(TESSARO_CONVERT_WITHOUT_AVX2)

template <auto kKernel, class... Args>
[[gnu::target("avx2"), gnu::flatten]] void WithAVX2(Args... args)
{
    kKernel(args...);
}

bool HasAVX2()
{
    return __builtin_cpu_supports("avx2");
}

#else

template <auto kKernel, class... Args>
void WithAVX2(Args... args)
{
    kKernel(args...);
}

bool HasAVX2()
{
    return false;
}

#endif

/// The same kernel in two builds: for any x86-64 processor, and for one with AVX2.
template <class Kernel>
struct Builds {
    Kernel plain;
    Kernel withAVX2;

    Kernel Best() const { return HasAVX2() ? withAVX2 : plain; }
};

template <auto kKernel, class... Args>
constexpr Builds<void (*)(Args...)> BuildsOf(void (*)(Args...))
{
    return {kKernel, WithAVX2<kKernel, Args...>};
}

/// The AVX2 build swaps bytes with a shuffle, the other with shifts.
template <u32 (*kEncode)(f32), u32 kBytes, std::endian kOrder = std::endian::little>
constexpr std::pair<u32, Builds<EncodeRun>> Encoding()
{
    constexpr auto kShuffling = Encode<kEncode, kBytes, kOrder, true>;
    return {kBytes, {Encode<kEncode, kBytes, kOrder, false>, BuildsOf<kShuffling>(kShuffling).withAVX2}};
}

template <std::endian kOrder>
constexpr std::pair<u32, Builds<EncodeRun>> Encoding24()
{
    return {3, {Encode24InWords<kOrder>, Encoding<ToSigned24, 3, kOrder>().second.withAVX2}};
}

constexpr std::pair<u32, std::pair<u32, Builds<EncodeRun>>> kEncodings[] = {
    {kHostSampleUInt8, Encoding<ToUnsigned8, 1>()},
    {kHostSampleInt8, Encoding<ToSigned<8>, 1>()},
    {kHostSampleInt16, Encoding<ToSigned<16>, 2>()},
    {kHostSampleInt24, Encoding24<std::endian::little>()},
    {kHostSampleInt32, Encoding<ToSigned<32>, 4>()},
    {kHostSampleFloat32, Encoding<ToFloat, 4>()},
    {kHostSampleInt16BigEndian, Encoding<ToSigned<16>, 2, std::endian::big>()},
    {kHostSampleInt24BigEndian, Encoding24<std::endian::big>()},
    {kHostSampleInt32BigEndian, Encoding<ToSigned<32>, 4, std::endian::big>()},
    {kHostSampleFloat32BigEndian, Encoding<ToFloat, 4, std::endian::big>()},
};

template <auto kKernel>
constexpr std::pair<size_t, Builds<Interleave>> Interleaving(size_t channels)
{
    return {channels, BuildsOf<kKernel>(kKernel)};
}

/// The host's layouts: mono needs no interleaving.
constexpr std::pair<size_t, Builds<Interleave>> kInterleavings[] = {
    Interleaving<InterleavePairs>(2),
    Interleaving<InterleaveFours<6>>(6),
    Interleaving<InterleaveFours<16>>(16),
};

constexpr Builds<Interleave> kInterleaveAny = BuildsOf<InterleaveAny>(InterleaveAny);

/// Floats interleaved at a time: small enough to stay in the nearest cache.
constexpr size_t kBlockSamples = 2048;

} // namespace

u32 AudioSampleTypeToBytes(u32 sampleType)
{
    const auto encoding = Lookup(kEncodings, sampleType);
    return encoding ? encoding->first : 0;
}

void ConvertAudioSamples(u32 frames, u32 sampleType, std::span<const u32> channelOrder,
                         const f32* const* channelBuffers, u8* out)
{
    const auto encoding = Lookup(kEncodings, sampleType);
    const size_t channels = channelOrder.size();
    if (!encoding || channels == 0)
        return;
    const auto [bytes, builds] = *encoding;
    const EncodeRun encode = builds.Best();
    if (channels == 1)
        return encode(channelBuffers[channelOrder[0]], frames, out);

    if (channels > kBlockSamples) {
        // Not a frame fits a block: one sample at a time.
        for (size_t sample = 0; sample < size_t{frames} * channels; ++sample)
            encode(channelBuffers[channelOrder[sample % channels]] + sample / channels, 1,
                   out + sample * bytes);
        return;
    }
    const Interleave interleave = Lookup(kInterleavings, channels).value_or(kInterleaveAny).Best();
    alignas(32) std::array<f32, kBlockSamples> block;
    const size_t blockFrames = kBlockSamples / channels;
    for (size_t first = 0; first < frames; first += blockFrames) {
        const size_t count = std::min<size_t>(blockFrames, frames - first);
        interleave(channelOrder, channelBuffers, first, count, block.data());
        encode(block.data(), count * channels, out + first * channels * bytes);
    }
}

} // namespace ZELWrapper
