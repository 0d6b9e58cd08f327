// The vocabulary in which the engine and its plug-ins describe video and audio.
#pragma once

#include "tessaro/Types.h"

namespace Tessaro {

// Stream kinds; also the categories of filters.
constexpr u32 kAudioStream = 0;
constexpr u32 kVideoStream = 1;
constexpr u32 kNoStream = 0xFFFFFFFF;

constexpr bool IsStreamKind(u32 kind)
{
    return kind == kAudioStream || kind == kVideoStream;
}

struct FrameSize {
    u32 width = 0;
    u32 height = 0;

    friend constexpr bool operator==(const FrameSize&, const FrameSize&) = default;
};

struct Ratio {
    u32 numerator = 1;
    u32 denominator = 1;

    friend constexpr bool operator==(const Ratio&, const Ratio&) = default;
};

// Pixel formats are single bits, so that a mask can hold all that a writer accepts.
constexpr u32 kPixelRGB32 = 0x80; ///< Blue, green, red and a fourth byte; the default.
constexpr u32 kPixelDeepBGRA = 0x80000;
constexpr u32 kPixelDeepARGB = 0x100000;
constexpr u32 kPixelBGRA = 0x200000;
constexpr u32 kPixelARGB = 0x400000;
constexpr u32 kPixelVUYA = 0x800000;

// Field bits. None set means progressive.
constexpr u32 kFieldsInterlaced = 0x1;
constexpr u32 kFieldsOnePerSample = 0x2;
constexpr u32 kFieldsUpperFirst = 0x4;

/// Sample sizes are single bits too. The engine hands these on as plain `u32`s.
enum enumVAudioSampleSize : u32 {
    kSampleUnknown = 0,
    kSampleInt8 = 0x1, ///< Unsigned.
    kSampleInt16 = 0x2,
    kSampleInt24 = 0x8,
    kSampleInt32 = 0x10,
    kSampleFloat32 = 0x40,
    kSampleSignedInt8 = 0x80,
};

// Channel masks, one bit per loudspeaker.
constexpr u32 kChannelsStereo = 0x3;
constexpr u32 kChannelsMono = 0x4;
constexpr u32 kChannels51 = 0x3F;
constexpr u32 kChannels71 = 0xFF;

constexpr u32 kInterleaved = 1;
constexpr u32 kPlanar = 2;

/// The audio feature of plain, uncompressed samples.
constexpr u32 kAudioFeaturePCM = 1;

} // namespace Tessaro
