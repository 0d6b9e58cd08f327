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
constexpr u32 kInfoAudioFeatures = 0x1000;  ///< Mask of audio features.
constexpr u32 kInfoSampleSizes = 0x2000;    ///< Mask of `enumVAudioSampleSize`; preferred: one of them.
constexpr u32 kInfoChannelMasks = 0x4000;   ///< `u32` count, then channel masks; preferred: one mask.
constexpr u32 kInfoSampleRates = 0x8000;    ///< `u32` count, then rates in Hz; preferred: one rate.
constexpr u32 kInfoFieldType = 0x20000;     ///< `u32` field bits.
constexpr u32 kInfoPixelFormats = 0x40000;  ///< Mask of pixel formats; preferred: a format.
constexpr u32 kInfoFrameRates = 0x80000;    ///< `RateRange<f32>`; from a 'wmv ' writer `RateRange<i64>`.
constexpr u32 kInfoFrameSizes = 0x100000;   ///< `u32` count, then `FrameSize`s; preferred: one size.
constexpr u32 kInfoPixelAspects = 0x100001; ///< One `Ratio`, or a `u32` count and `Ratio`s; preferred: one.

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
