// What the discarding writer is told to expect, and what it found. The writer and the benchmark share them
// through two functions that the writer exports, since both sides of a comparison push into the one loaded
// writer.
#pragma once

#include "tessaro/Types.h"

#include <cstring>
#include <span>

namespace Bench {

/// Fletcher's two sums over 64-bit words, in four lanes that the compiler vectorises. It sees where each word
/// lies, so rows in the wrong order fail as surely as a frame that is cut short or left black.
inline u64 ChecksumOf(std::span<const u8> bytes)
{
    constexpr size_t kLanes = 4;
    u64 sums[kLanes] = {};
    u64 sumsOfSums[kLanes] = {};
    size_t done = 0;
    for (; done + sizeof sums <= bytes.size(); done += sizeof sums) {
        u64 words[kLanes];
        std::memcpy(words, bytes.data() + done, sizeof words);
        for (size_t lane = 0; lane < kLanes; ++lane) {
            sums[lane] += words[lane];
            sumsOfSums[lane] += sums[lane];
        }
    }
    u64 tail[kLanes] = {};
    if (done < bytes.size())
        std::memcpy(tail, bytes.data() + done, bytes.size() - done);
    u64 value = bytes.size();
    for (size_t lane = 0; lane < kLanes; ++lane)
        value = value * 0x9E3779B97F4A7C15 + (sums[lane] + tail[lane]) * 31 + sumsOfSums[lane];
    return value;
}

/// For one pass. Every frame shows one picture, and the sound repeats with every frame.
struct Expectation {
    i64 frames = 0;
    u64 frameChecksum = 0;
    i64 soundBytes = 0;
    std::span<const u8> soundPeriod; ///< The bytes of one frame's sound, as the writer takes them.
};

/// What the writer saw in its last pass.
struct Tally {
    i64 frames = 0;
    i64 wrongFrames = 0; ///< Out of order, of another size, or with other pixels.
    i64 soundBytes = 0;
    i64 wrongSoundPushes = 0; ///< Out of place, or with other samples.
};

using ExpectProc = void (*)(const Expectation* expectation);
using TallyProc = void (*)(Tally* tally);

constexpr char kExpectEntry[] = "BenchExpect";
constexpr char kTallyEntry[] = "BenchTally";

} // namespace Bench
