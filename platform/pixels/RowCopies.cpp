#include "platform/pixels/ReverseChannels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace Pixels {
namespace {

constexpr size_t kPixelBytes = 4;

using Halves [[gnu::vector_size(32)]] = u16;
using Block [[gnu::vector_size(32)]] = u32;

void ReversePixels(const u8* from, u8* to, size_t bytes)
{
    for (size_t i = 0; i < bytes; i += kPixelBytes)
        std::reverse_copy(from + i, from + i + kPixelBytes, to + i);
}

/// A block is stored at a multiple of its size, provided that a pixel is. It is reversed with shifts, since the
/// oldest x86-64 processors cannot shuffle bytes.
template <void (*kStore)(u8*, const Block&)>
void ReverseRow(const u8* from, u8* to, size_t bytes)
{
    const size_t toBoundary = -reinterpret_cast<uintptr_t>(to) % sizeof(Block);
    size_t done = std::min(toBoundary - toBoundary % kPixelBytes, bytes);
    ReversePixels(from, to, done);
    for (; done + sizeof(Block) <= bytes; done += sizeof(Block)) {
        Halves halves;
        std::memcpy(&halves, from + done, sizeof halves);
        const auto swapped = reinterpret_cast<Block>(halves << 8 | halves >> 8);
        kStore(to + done, swapped << 16 | swapped >> 16);
    }
    ReversePixels(from + done, to + done, bytes - done);
}

template <void (*kStore)(u8*, const Block&)>
void ReverseRows(const SourceImage& from, const DestinationImage& to, size_t width)
{
    for (size_t row = 0; row < from.height; ++row)
        ReverseRow<kStore>(from.Row(row), to.Row(row), width * kPixelBytes);
}

void Store(u8* to, const Block& block)
{
    std::memcpy(to, &block, sizeof block);
}

#if defined(__x86_64__)

/// An ordinary store first reads the memory that it overwrites. That is a waste where the frame is too large
/// to stay in the cache, and such a frame is streamed past it instead.
bool IsWorthStreaming(const DestinationImage& to, size_t pixelCount)
{
    constexpr size_t kFewestBytes = 2 << 20;
    const bool aligned =
        (reinterpret_cast<uintptr_t>(to.pixels) | static_cast<size_t>(to.rowBytes)) % kPixelBytes == 0;
    return aligned && pixelCount * kPixelBytes >= kFewestBytes;
}

void Stream(u8* to, const Block& block)
{
    const auto* halves = reinterpret_cast<const __m128i*>(&block);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to), halves[0]);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to) + 1, halves[1]);
}

[[gnu::target("avx2")]] void StreamWithAVX2(u8* to, const Block& block)
{
    _mm256_stream_si256(reinterpret_cast<__m256i*>(to), reinterpret_cast<__m256i>(block));
}

template <void (*kStore)(u8*, const Block&)>
[[gnu::target("avx2"), gnu::flatten]] void ReverseRowsWithAVX2(const SourceImage& from,
                                                               const DestinationImage& to, size_t width)
{
    ReverseRows<kStore>(from, to, width);
}

#endif

} // namespace

void ReverseChannels(const SourceImage& from, const DestinationImage& to, size_t width)
{
#if defined(__x86_64__)
    const bool hasAVX2 = __builtin_cpu_supports("avx2");
    if (IsWorthStreaming(to, width * from.height)) {
        const auto stream = hasAVX2 ? ReverseRowsWithAVX2<StreamWithAVX2> : ReverseRows<Stream>;
        stream(from, to, width);
        // Without it, the lock that hands the frame to another thread could overtake the streamed stores.
        return _mm_sfence();
    }
    if (hasAVX2)
        return ReverseRowsWithAVX2<Store>(from, to, width);
#endif
    ReverseRows<Store>(from, to, width);
}

} // namespace Pixels
