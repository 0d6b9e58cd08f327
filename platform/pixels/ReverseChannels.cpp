/*
 * Reverses the four bytes of each pixel in a row, 32 bytes at a time and then pixel by pixel. On
 * x86-64 the one always-inlined loop is compiled twice, for any such processor and for AVX2, and
 * each call asks the processor which of them it can run.
 */
#include "platform/pixels/ReverseChannels.h"

#include <algorithm>
#include <cstring>

namespace Pixels {
namespace {

constexpr size_t kPixelBytes = 4;

/// Written with shifts on vectors, since the oldest x86-64 processors cannot shuffle bytes.
[[gnu::always_inline]] inline void Reverse(const u8* from, u8* to, size_t width)
{
    using Halves [[gnu::vector_size(32)]] = u16;
    using Words [[gnu::vector_size(32)]] = u32;

    const size_t bytes = width * kPixelBytes;
    size_t done = 0;
    for (; done + sizeof(Words) <= bytes; done += sizeof(Words)) {
        Halves halves;
        std::memcpy(&halves, from + done, sizeof halves);
        // Bytes 0 1 2 3 of a pixel become 1 0 3 2 here, and the swap of halves on the next line
        // makes them 3 2 1 0.
        auto words = reinterpret_cast<Words>(halves << 8 | halves >> 8);
        words = words << 16 | words >> 16;
        std::memcpy(to + done, &words, sizeof words);
    }
    for (; done < bytes; done += kPixelBytes)
        std::reverse_copy(from + done, from + done + kPixelBytes, to + done);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void ReverseWithAVX2(const u8* from, u8* to, size_t width)
{
    Reverse(from, to, width);
}
#endif

} // namespace

void ReverseChannels(const u8* from, u8* to, size_t width)
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2"))
        return ReverseWithAVX2(from, to, width);
#endif
    Reverse(from, to, width);
}

} // namespace Pixels
