// What the discarding writer is told to expect, and what it found. The writer and the benchmark share them
// through two functions that the writer exports, since both sides of a comparison push into the one loaded
// writer.
#pragma once

#include "tessaro/Types.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <span>

namespace Bench {

/// The check of a frame reads some of its rows, each of them whole. It runs on the exporter's thread between
/// one push and the next, where reading all of a large frame takes longer than the render threads take to make
/// one: it would then set the pace of both sides of a comparison, and hide the library's part in it. So the
/// timed runs read a few rows of each frame, and only those that are not timed read `kEveryRow`.
constexpr size_t kEveryRow = std::numeric_limits<size_t>::max();

/// The rows that the check of one frame reads: every `step`-th, from `first` on. They lie one row further down
/// with each frame, so that any `step` frames in a row cover the whole picture.
struct CheckedRows {
    size_t first;
    size_t step;

    /// About `rowsAFrame` rows, and at least one, of a picture `height` rows high; every row for `kEveryRow`.
    static CheckedRows Of(i64 frame, size_t height, size_t rowsAFrame)
    {
        const size_t step = std::max<size_t>(height / std::max<size_t>(rowsAFrame, 1), 1);
        return {static_cast<size_t>(frame) % step, step};
    }
};

/// The last `kStampBytes` of each row that a frame's check reads hold the frame's number, so that a frame left
/// over from an earlier one fails. Each of the stamp's four pixels repeats one byte of the number in all four
/// of its channels, so that the stamp reads the same in either channel order; the rest of the row is what tells
/// the channel orders apart.
constexpr size_t kStampBytes = 16;

inline std::array<u8, kStampBytes> StampOf(i64 frame)
{
    std::array<u8, kStampBytes> stamp{};
    for (size_t i = 0; i < kStampBytes; ++i)
        stamp[i] = static_cast<u8>(static_cast<u64>(frame) >> (8 * (i / 4)));
    return stamp;
}

/// For one pass. Every frame shows one picture but for its stamps, and the sound repeats with a period of its
/// own. The spans stay the benchmark's, and must outlive the pass.
struct Expectation {
    i64 frames = 0;
    std::span<const u8> picture; ///< As the writer takes it, with whatever bytes where the stamps go.
    size_t rowBytes = 0;
    size_t rowsChecked = kEveryRow; ///< Of each frame.
    i64 soundBytes = 0;
    std::span<const u8> soundPeriod; ///< The bytes of one period of the sound, as the writer takes them.

    /// Whether frame `number` is of the picture's size, and each row that its check reads is the picture's row
    /// in the same place, but for the frame's stamp at its end.
    bool IsRightFrame(std::span<const u8> frame, i64 number) const
    {
        if (frame.size() != picture.size() || rowBytes < kStampBytes)
            return false;
        const std::array stamp = StampOf(number);
        const size_t height = picture.size() / rowBytes;
        const size_t pictureBytes = rowBytes - kStampBytes;
        const CheckedRows rows = CheckedRows::Of(number, height, rowsChecked);
        for (size_t row = rows.first; row < height; row += rows.step) {
            const size_t start = row * rowBytes;
            if (std::memcmp(frame.data() + start, picture.data() + start, pictureBytes) != 0 ||
                std::memcmp(frame.data() + start + pictureBytes, stamp.data(), kStampBytes) != 0)
                return false;
        }
        return true;
    }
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
