/*
 * Times memcpy against copies that bypass the cache and returns the quickest. FastestCopy lists
 * the candidates that this processor can run and hands each to SecondsOf with the same source and
 * destinations. The streaming ones share the template Stream, which aligns the destination and
 * leaves whole blocks to an SSE2 or AVX2 function.
 */
#include "Copies.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Bench {
namespace {

void CopyPlainly(void* to, const void* from, size_t bytes)
{
    std::memcpy(to, from, bytes);
}

#if defined(__x86_64__)

/// Ordinary stores up to the first boundary of `kBlock` bytes in the destination, then streamed blocks.
template <size_t kBlock, void (*kStreamBlock)(char* to, const char* from)>
void Stream(void* to, const void* from, size_t bytes)
{
    auto* destination = static_cast<char*>(to);
    const auto* source = static_cast<const char*>(from);
    // The streaming stores need an aligned destination. At address 100 with blocks of 64, the head
    // is 28 bytes and reaches 128; of 300 bytes, 4 blocks then cover 256 and the last memcpy takes
    // 16.
    const size_t head = std::min(-reinterpret_cast<uintptr_t>(destination) % kBlock, bytes);
    std::memcpy(destination, source, head);
    size_t done = head;
    for (; done + kBlock <= bytes; done += kBlock)
        kStreamBlock(destination + done, source + done);
    std::memcpy(destination + done, source + done, bytes - done);
    // Streamed stores are weakly ordered: without the fence, another thread could see a later flag
    // before it sees the pixels.
    _mm_sfence();
}

void StreamSSE2Block(char* to, const char* from)
{
    for (size_t i = 0; i < 64; i += 16) {
        const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), value);
    }
}

// Only this function is compiled for AVX2, so it may be called only after the processor check in
// FastestCopy.
[[gnu::target("avx2")]] void StreamAVX2Block(char* to, const char* from)
{
    for (size_t i = 0; i < 128; i += 32) {
        const __m256i value = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(to + i), value);
    }
}

#endif

/// The median of a few rounds, each of which copies into every buffer once.
double SecondsOf(CopyProc copy, std::vector<std::vector<char>>& buffers, const std::vector<char>& source)
{
    constexpr size_t kRounds = 9;
    std::vector<double> times;
    for (size_t round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (auto& buffer : buffers)
            copy(buffer.data(), source.data(), source.size());
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

Copy FastestCopy(size_t bytes, size_t buffers)
{
    std::vector<Copy> candidates = {{"memcpy", CopyPlainly}};
#if defined(__x86_64__)
    candidates.push_back({"streaming copy", Stream<64, StreamSSE2Block>});
    if (__builtin_cpu_supports("avx2"))
        candidates.push_back({"streaming copy (AVX2)", Stream<128, StreamAVX2Block>});
#endif
    // Filling the vectors touches their memory before the timing starts, so the first candidate
    // does not pay for that alone.
    const std::vector<char> source(bytes, 1);
    std::vector<std::vector<char>> destinations(std::max<size_t>(buffers, 1), std::vector<char>(bytes));
    std::vector<double> seconds;
    seconds.reserve(candidates.size());
    for (const Copy& copy : candidates)
        seconds.push_back(SecondsOf(copy.proc, destinations, source));
    // The first of equal times is taken, so memcpy wins a tie.
    return candidates[static_cast<size_t>(std::ranges::min_element(seconds) - seconds.begin())];
}

} // namespace Bench
