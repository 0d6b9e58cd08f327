#include "platform/pixels/RowCopies.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace Pixels {
namespace {

constexpr size_t kPixelBytes = 4;

void ReversePixels(const u8* from, u8* to, size_t bytes)
{
    for (size_t i = 0; i < bytes; i += kPixelBytes)
        std::reverse_copy(from + i, from + i + kPixelBytes, to + i);
}

void CopyBytes(const u8* from, u8* to, size_t bytes)
{
    std::memcpy(to, from, bytes);
}

/// Moves as many whole vectors as `bytes` holds and answers how many bytes that was. Streamed stores need `to`
/// aligned to a vector; ordinary ones do not.
using VectorsProc = size_t (*)(const u8* from, u8* to, size_t bytes);
/// Moves a few bytes, a whole number of grains.
using FewBytesProc = void (*)(const u8* from, u8* to, size_t bytes);

/// What moves a row: `kVectors` in the middle, and `kFew` up to the first vector boundary of the destination
/// and after the last whole vector. `kGrain` is the least amount that may be moved alone.
template <size_t kVectorBytes, size_t kGrain, VectorsProc kVectors, FewBytesProc kFew>
void MoveRow(const u8* from, u8* to, size_t bytes)
{
    const size_t toBoundary = -reinterpret_cast<uintptr_t>(to) % kVectorBytes;
    const size_t head = std::min(toBoundary - toBoundary % kGrain, bytes);
    kFew(from, to, head);
    const size_t done = head + kVectors(from + head, to + head, bytes - head);
    kFew(from + done, to + done, bytes - done);
}

template <void (*kMoveRow)(const u8*, u8*, size_t)>
void MoveRows(const SourceImage& from, const DestinationImage& to, size_t bytes)
{
    for (size_t row = 0; row < from.height; ++row)
        kMoveRow(from.Row(row), to.Row(row), bytes);
}

#if defined(__x86_64__)

/// An ordinary store first reads the memory that it overwrites. That is a waste where the frame is too large
/// to stay in the cache, and such a frame is streamed past it instead.
bool IsWorthStreaming(const DestinationImage& to, size_t rowBytes, size_t rows, size_t grain)
{
    constexpr size_t kFewestBytes = 2 << 20;
    const bool aligned =
        (reinterpret_cast<uintptr_t>(to.pixels) | static_cast<size_t>(to.rowBytes)) % grain == 0;
    return aligned && rowBytes * rows >= kFewestBytes;
}

/// Vectors are taken four at a time where they can be, so that each turn of the loop fills whole cache lines.
constexpr size_t kUnrolled = 4;

template <bool kStream>
void Put(u8* to, __m128i value)
{
    if constexpr (kStream)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to), value);
    else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), value);
}

template <bool kStream>
[[gnu::target("avx2")]] void Put(u8* to, __m256i value)
{
    if constexpr (kStream)
        _mm256_stream_si256(reinterpret_cast<__m256i*>(to), value);
    else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), value);
}

/// The bytes of each pixel reversed with shifts, since the oldest x86-64 processors cannot shuffle bytes.
__m128i Reversed(__m128i pixels)
{
    const __m128i swapped = _mm_or_si128(_mm_slli_epi16(pixels, 8), _mm_srli_epi16(pixels, 8));
    return _mm_or_si128(_mm_slli_epi32(swapped, 16), _mm_srli_epi32(swapped, 16));
}

[[gnu::target("avx2")]] __m256i Reversed(__m256i pixels)
{
    const __m256i order = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, //
                                           3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    return _mm256_shuffle_epi8(pixels, order);
}

__m128i Unchanged(__m128i pixels)
{
    return pixels;
}

[[gnu::target("avx2")]] __m256i Unchanged(__m256i pixels)
{
    return pixels;
}

/// `kChange` is applied to every vector on its way; all loads come before the stores of a turn.
template <bool kStream, __m128i (*kChange)(__m128i)>
size_t MoveVectors(const u8* from, u8* to, size_t bytes)
{
    constexpr size_t kBytes = sizeof(__m128i);
    size_t done = 0;
    for (; done + kUnrolled * kBytes <= bytes; done += kUnrolled * kBytes) {
        __m128i values[kUnrolled];
        for (size_t i = 0; i < kUnrolled; ++i)
            values[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done + i * kBytes));
        for (size_t i = 0; i < kUnrolled; ++i)
            Put<kStream>(to + done + i * kBytes, kChange(values[i]));
    }
    for (; done + kBytes <= bytes; done += kBytes)
        Put<kStream>(to + done, kChange(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done))));
    return done;
}

template <bool kStream, __m256i (*kChange)(__m256i)>
[[gnu::target("avx2")]] size_t MoveVectorsWithAVX2(const u8* from, u8* to, size_t bytes)
{
    constexpr size_t kBytes = sizeof(__m256i);
    size_t done = 0;
    for (; done + kUnrolled * kBytes <= bytes; done += kUnrolled * kBytes) {
        __m256i values[kUnrolled];
        for (size_t i = 0; i < kUnrolled; ++i)
            values[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + done + i * kBytes));
        for (size_t i = 0; i < kUnrolled; ++i)
            Put<kStream>(to + done + i * kBytes, kChange(values[i]));
    }
    for (; done + kBytes <= bytes; done += kBytes)
        Put<kStream>(to + done, kChange(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + done))));
    return done;
}

template <bool kStream>
void ReverseRows(const SourceImage& from, const DestinationImage& to, size_t bytes)
{
    MoveRows<MoveRow<16, kPixelBytes, MoveVectors<kStream, Reversed>, ReversePixels>>(from, to, bytes);
}

template <bool kStream>
[[gnu::target("avx2")]] void ReverseRowsWithAVX2(const SourceImage& from, const DestinationImage& to,
                                                 size_t bytes)
{
    MoveRows<MoveRow<32, kPixelBytes, MoveVectorsWithAVX2<kStream, Reversed>, ReversePixels>>(from, to, bytes);
}

void StreamRows(const SourceImage& from, const DestinationImage& to, size_t bytes)
{
    MoveRows<MoveRow<16, 1, MoveVectors<true, Unchanged>, CopyBytes>>(from, to, bytes);
}

[[gnu::target("avx2")]] void StreamRowsWithAVX2(const SourceImage& from, const DestinationImage& to,
                                                size_t bytes)
{
    MoveRows<MoveRow<32, 1, MoveVectorsWithAVX2<true, Unchanged>, CopyBytes>>(from, to, bytes);
}

// The tests build the copies once more with only the kernels for any x86-64 processor, to hold those too.
bool HasAVX2()
{
#if defined(TESSARO_CONVERT_WITHOUT_AVX2)
    return false;
#else
    return __builtin_cpu_supports("avx2");
#endif
}

#endif

} // namespace

void ReverseChannels(const SourceImage& from, const DestinationImage& to, size_t width)
{
    const size_t bytes = width * kPixelBytes;
#if defined(__x86_64__)
    if (IsWorthStreaming(to, bytes, from.height, kPixelBytes)) {
        (HasAVX2() ? ReverseRowsWithAVX2<true> : ReverseRows<true>)(from, to, bytes);
        // Without it, the lock that hands the frame to another thread could overtake the streamed stores.
        return _mm_sfence();
    }
    return (HasAVX2() ? ReverseRowsWithAVX2<false> : ReverseRows<false>)(from, to, bytes);
#else
    MoveRows<ReversePixels>(from, to, bytes);
#endif
}

void CopyRows(const SourceImage& from, const DestinationImage& to, size_t bytes)
{
#if defined(__x86_64__)
    if (IsWorthStreaming(to, bytes, from.height, 1)) {
        (HasAVX2() ? StreamRowsWithAVX2 : StreamRows)(from, to, bytes);
        return _mm_sfence();
    }
#endif
    MoveRows<CopyBytes>(from, to, bytes);
}

} // namespace Pixels
