// What the discarding writer is told to expect, and what it found. The writer and the benchmark share them
// through two functions that the writer exports, since both sides of a comparison push into the one loaded
// writer.
#pragma once

#include "tessaro/Types.h"

#include <array>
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

/// A frame's check reads every `kCheckedRowStep`-th row, from row `frame % kCheckedRowStep` on, so that any
/// `kCheckedRowStep` frames in a row cover the whole picture. Reading all of every frame on the exporter's
/// thread would take longer than making it, and would then set the pace of both sides of the comparison.
constexpr size_t kCheckedRowStep = 16;

/// The last `kStampBytes` of each row that a frame's check reads hold the frame's number, so that a frame left
/// over from an earlier one fails. Each of the stamp's four pixels repeats one byte of the number in all four
/// of its channels, so that the stamp reads the same in either channel order.
constexpr size_t kStampBytes = 16;

inline std::array<u8, kStampBytes> StampOf(i64 frame)
{
    std::array<u8, kStampBytes> stamp{};
    for (size_t i = 0; i < kStampBytes; ++i)
        stamp[i] = static_cast<u8>(static_cast<u64>(frame) >> (8 * (i / 4)));
    return stamp;
}

/// The first row that the check of `frame` reads.
inline size_t FirstCheckedRow(i64 frame)
{
    return static_cast<size_t>(frame % kCheckedRowStep);
}

/// The frame's size, and the rows that its check reads, each in its place, without their stamps.
inline u64 ChecksumOfRows(std::span<const u8> bytes, size_t rowBytes, i64 frame)
{
    const size_t rows = rowBytes ? bytes.size() / rowBytes : 0;
    u64 value = bytes.size();
    for (size_t row = FirstCheckedRow(frame); row < rows; row += kCheckedRowStep)
        value = value * 0x9E3779B97F4A7C15 + ChecksumOf(bytes.subspan(row * rowBytes, rowBytes - kStampBytes)) +
                row;
    return value * 0x9E3779B97F4A7C15 + ChecksumOf(bytes.subspan(rows * rowBytes));
}

/// Whether each row that the check of `frame` reads ends in the frame's stamp.
inline bool IsStamped(std::span<const u8> bytes, size_t rowBytes, i64 frame)
{
    const std::array stamp = StampOf(frame);
    const size_t rows = rowBytes ? bytes.size() / rowBytes : 0;
    for (size_t row = FirstCheckedRow(frame); row < rows; row += kCheckedRowStep) {
        if (std::memcmp(bytes.data() + (row + 1) * rowBytes - kStampBytes, stamp.data(), kStampBytes) != 0)
            return false;
    }
    return true;
}

/// What the check of each frame should give, by the frame's number modulo `kCheckedRowStep`.
struct FrameChecksums {
    size_t rowBytes = 0;
    std::array<u64, kCheckedRowStep> byPhase{};

    static FrameChecksums Of(std::span<const u8> picture, size_t rowBytes)
    {
        FrameChecksums sums{.rowBytes = rowBytes};
        for (size_t phase = 0; phase < kCheckedRowStep; ++phase)
            sums.byPhase[phase] = ChecksumOfRows(picture, rowBytes, static_cast<i64>(phase));
        return sums;
    }

    bool Match(std::span<const u8> frame, i64 number) const
    {
        return ChecksumOfRows(frame, rowBytes, number) == byPhase[FirstCheckedRow(number)] &&
               IsStamped(frame, rowBytes, number);
    }
};

/// For one pass. Every frame shows one picture but for its stamps, and the sound repeats with a period of its
/// own.
struct Expectation {
    i64 frames = 0;
    FrameChecksums frameChecksums;
    i64 soundBytes = 0;
    std::span<const u8> soundPeriod; ///< The bytes of one period of the sound, as the writer takes them.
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
