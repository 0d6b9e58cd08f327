// The host's own vocabulary: its results, its clock and its names for media formats.
#pragma once

#include "tessaro/Types.h"

/// What the host's suites answer, and what the bridge's exports answer to the host.
using HostResult = i32;

constexpr HostResult kHostOK = 0;
constexpr HostResult kHostCancelled = 1;
constexpr HostResult kHostNoOutputPath = 3;
constexpr HostResult kHostInternalError = 6;
constexpr HostResult kHostFrameUnavailable = 19;
constexpr HostResult kHostErrorReported = 20; ///< A failure that the host has been sent an event for.
constexpr HostResult kHostIncompatiblePreset = 21;
constexpr HostResult kHostFailed = -1;
constexpr HostResult kHostUnsupported = -100; ///< From a validation: nothing to object to.
constexpr HostResult kHostPaused = static_cast<HostResult>(0x8003000F);

/// Time on the host's clock.
using HostTicks = i64;

/// Every usual frame rate and sample rate divides this.
constexpr HostTicks kHostTicksPerSecond = 705'600'000;

// Field types
constexpr u32 kHostProgressive = 0;
constexpr u32 kHostUpperFieldFirst = 1;
constexpr u32 kHostLowerFieldFirst = 2;

// Channel types
constexpr u32 kHostMono = 1;
constexpr u32 kHostStereo = 2;
/// Six channels: left, right, left surround, right surround, centre, low-frequency. A writer receives them in
/// the order of the bits of `kChannels51` (MediaFormats.h), as `IVPushPipeline::PushData` (Pipeline.h) says.
constexpr u32 kHost51 = 3;
constexpr u32 kHostSixteenChannels = 4;

// Sample types; little-endian unless the name says otherwise.
constexpr u32 kHostSampleUInt8 = 1;
constexpr u32 kHostSampleInt8 = 2;
constexpr u32 kHostSampleInt16 = 3;
constexpr u32 kHostSampleInt24 = 4;
constexpr u32 kHostSampleInt32 = 5;
constexpr u32 kHostSampleFloat32 = 6;
constexpr u32 kHostSampleInt16BigEndian = 8;
constexpr u32 kHostSampleInt24BigEndian = 9;
constexpr u32 kHostSampleInt32BigEndian = 10;
constexpr u32 kHostSampleFloat32BigEndian = 11;
constexpr u32 kHostSampleCompressed = 12;

/// A host pixel format spells four characters, lowest byte first.
consteval u32 HostPixelFormat(const char (&text)[5])
{
    u32 format = 0;
    for (size_t i = 0; i < 4; ++i)
        format |= static_cast<u32>(static_cast<u8>(text[i])) << (8 * i);
    return format;
}

// Four 8-bit channels, in the order named. The host stores these bottom row first.
constexpr u32 kHostPixelBGRA = HostPixelFormat("bgra");
constexpr u32 kHostPixelARGB = HostPixelFormat("argb");
constexpr u32 kHostPixelVUYA = HostPixelFormat("vuya");

// Event types
constexpr u32 kHostEventInformation = 1;
constexpr u32 kHostEventWarning = 2;
constexpr u32 kHostEventError = 3;
