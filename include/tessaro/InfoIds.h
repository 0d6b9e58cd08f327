// The questions that can be put to a writer (`IVWriter::GetInfo`) or a pipeline (`IVPipeline::GetHint`).
//
// Both take (id, input, output, outputSize, preferred, preferredSize). A null output asks for the size in
// bytes; then `*outputSize` says how many bytes `output` holds. The callee may also name the value that it
// would like best: it writes it to `preferred`, when that is given, and sets `*preferredSize`, which is 0 on
// entry. The library gives `preferred` only with an output, and never with the first call. `InfoReply`
// (support/InfoReply.h) answers both.
#pragma once

#include "tessaro/Types.h"

namespace Tessaro {

/// The room of a `preferred` buffer: the library's hold this many bytes, and a caller of its `GetHint` must
/// give as many. `*preferredSize` is 0 on entry, and says nothing of the room.
constexpr u32 kInfoPreferredCapacity = 32;

/// As a count, or in place of a single value: anything is accepted.
constexpr u32 kAnyValue = 0x40000000;

// One byte, non-zero for yes.
constexpr u32 kInfoCanExportAudio = 0x1;
constexpr u32 kInfoCanExportVideo = 0x2;
constexpr u32 kInfoPassTakesVideo = 0x200000; ///< Input: the `u32` pass number.
constexpr u32 kInfoPassTakesAudio = 0x400000; ///< Input: the `u32` pass number.
constexpr u32 kInfoHiddenInUI = 0x2000000;

/// `u32` samples per audio chunk; `kAnyValue` or 0 leaves it to the caller.
///
/// An export with video pushes one chunk after each frame (before it, for a 'wmv ' writer), and after the last
/// frame all the audio that is left, in chunks of at most this size. Left to the library, a chunk is one
/// frame's worth of samples, rounded to the nearest (up, for 'wmv '): audio and video keep pace but for that
/// rounding (at 30000/1001 frames a second and 48 kHz, 1602 samples for 1601.6), which the last frame evens
/// out. Any other size makes the audio run ahead of the video, or pile up at the last frame. So a writer whose
/// encoder takes frames of a fixed size (1024 samples, say) buffers the samples itself and leaves this
/// unanswered. An export without video pushes chunks of this size, 1024 when unanswered, one after another.
constexpr u32 kInfoAudioChunkSize = 0x400;

/// Mask of `kInterleaved` and `kPlanar`. An export pushes planar audio only to a writer that answers `kPlanar`
/// alone, and interleaved audio to any other.
constexpr u32 kInfoAudioInterleave = 0x800;
constexpr u32 kInfoAudioFeatures = 0x1000; ///< Mask of audio features.
constexpr u32 kInfoSampleSizes = 0x2000;   ///< Mask of `enumVAudioSampleSize`; preferred: one of them.

/// `u32` count, then channel masks (MediaFormats.h); preferred: one mask. Must be answered when the writer
/// takes audio: a failure or a warning fails the export, and an empty answer keeps the sequence's layout. The
/// export takes the preferred mask when it is mono, stereo or 5.1; else the sequence's own layout when the
/// answer accepts any (a count or an entry of `kAnyValue`) or lists its mask; else the first listed of those
/// three layouts that the sequence mixes down to (mono from any, stereo from stereo or 5.1, 5.1 from 5.1); else
/// it fails with `kErrIncompatibleAudioChannels`.
constexpr u32 kInfoChannelMasks = 0x4000;

/// `u32` count, then rates in Hz; preferred: one rate. The export takes the preferred rate; else 44100 when the
/// answer accepts any, lists 44100 or lists nothing (an unanswered question too); else the first listed rate.
/// The sequence's own rate plays no part. It asks twice, the second time wanting the first choice, and a choice
/// of 0 fails the export with `kErrIncompatibleSampleRate`.
constexpr u32 kInfoSampleRates = 0x8000;

/// `u32` field bits: `kFieldsInterlaced`, `kFieldsOnePerSample` and `kFieldsUpperFirst` (MediaFormats.h).
/// 0, or no answer, is progressive. Interlaced frames are rendered upper field first when that bit is set, else
/// lower field first; with `kFieldsOnePerSample` as well they are rendered progressive. No preference is asked.
constexpr u32 kInfoFieldType = 0x20000;
constexpr u32 kInfoPixelFormats = 0x40000; ///< Mask of pixel formats; preferred: a format.

/// The frame rate, asked of the pipeline, which asks the writer. A failure keeps the sequence's rate, and an
/// empty answer gives 30000/1001. Otherwise the preferred rate is taken; else the sequence's own rate when the
/// range holds it, compared to a thousandth of a frame a second; else the lowest rate of the range. A rate in
/// `f32` becomes the host's exact rate by one rule: within a relative 0.0001 of 29.97, 59.94 or 23.976 it is
/// 30000/1001, 60000/1001 or 24000/1001; any other is taken as it is, to the nearest host tick. So a writer
/// that means 30000/1001 may answer 29.97f or 30000.0f / 1001. A writer whose rate is a setting (such as
/// `TRVKVideoFPS`) turns it into the exact rate that it writes by this same rule, and answers that rate, so
/// that its file and the host's frames agree; the sample writer's `ExactRate` does. A 'wmv ' writer answers in
/// host ticks per frame, which are taken as they are.
constexpr u32 kInfoFrameRates = 0x80000; ///< `RateRange<f32>`; from a 'wmv ' writer `RateRange<i64>`.

/// `u32` count, then `FrameSize`s; preferred: one size. The export takes the preferred size; else, when the
/// answer accepts any (a count of `kAnyValue`, or an entry whose width is `kAnyValue`, wherever it is listed)
/// or says nothing, the sequence's size; else the first listed, even when the sequence's own size is listed
/// after it. A height of `kAnyValue` in the size taken is the sequence's. So a writer's own settings decide the
/// frame size, unless it leaves it to the host.
constexpr u32 kInfoFrameSizes = 0x100000;

/// One `Ratio`, or a `u32` count and `Ratio`s; preferred: one. The export takes the preferred ratio; else 1:1
/// when the answer accepts any, lists 1:1 or lists nothing; else the first listed. A ratio with a numerator of
/// 0, or a denominator of 0 or `kAnyValue`, is 1:1. The sequence's own ratio plays no part.
constexpr u32 kInfoPixelAspects = 0x100001;

/// The answer to `kInfoFrameRates`: frames per second as `f32`, or host ticks per frame as `i64`.
/// Both ends are rates, whatever their bits. Only a pipeline without a writer accepts any rate, and says so
/// with a single `u32` `kAnyValue`.
template <class Rate>
struct RateRange {
    Rate minimum;
    Rate maximum;
};

// A filter answers three of the pipeline's hints under ids of its own.
constexpr u32 kFilterInfoFieldType = 0x400;
constexpr u32 kFilterInfoPixelFormats = 0x800;
constexpr u32 kFilterInfoFrameSizes = 0x2000;

} // namespace Tessaro
