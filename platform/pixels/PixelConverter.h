// Converts the frames that the host renders into the format that a writer takes. Any thread may call.
#pragma once

#include "tessaro/Types.h"

/// A converter format is a set of bits; 0 is no format.
using PMPixelFormat = u32;

constexpr PMPixelFormat kPMYUV = 0x1;
constexpr PMPixelFormat kPM8Bit = 0x4;
constexpr PMPixelFormat kPM16Bit = 0x8;
constexpr PMPixelFormat kPMRec709 = 0x200;
constexpr PMPixelFormat kPMSubsampled = 0x400;

constexpr PMPixelFormat kPMFormatVUYA601 = 0x805;
constexpr PMPixelFormat kPMFormatVUYA709 = 0xA05;
constexpr PMPixelFormat kPMFormatDV525 = 0x1000821;
constexpr PMPixelFormat kPMFormatDV625 = 0x2000821;

constexpr u32 kPMBestQuality = 4;

/// 0 on success; on any other answer the destination is undefined. Row bytes may be negative.
/// The first row of a buffer is the picture's bottom row in a format whose origin is bottom left, else its top
/// row, and the picture stays the right way up.
/// The destination has four channels of 8 or 16 bits; the source is any format that is not compressed, and
/// positive in its row bytes when it is planar. Chroma is taken from the nearest sample at every quality.
u32 PM_Convert(const void* source, i32 sourceRowBytes, PMPixelFormat sourceFormat, void* destination,
               i32 destinationRowBytes, PMPixelFormat destinationFormat, u32 width, u32 height, u32 quality);

/// The bytes of `height` rows without padding; 0 for an unknown or a compressed format.
u64 PM_PixelFormatSize(PMPixelFormat format, u32 width, u32 height);

/// The least row bytes of a buffer. A planar format's are those of its luma plane, which the chroma planes (V,
/// then U) follow with half as many, rounded up.
u64 PM_RowBytes(PMPixelFormat format, u32 width);

/// True of the formats that have four channels.
bool PM_IsOriginBottomLeft(PMPixelFormat format);

namespace FW {

/// A host pixel format with its characters in reading order.
u32 SDKToBEPixelFormat(u32 hostFormat);
/// 0 for a format that the converter has no name for.
PMPixelFormat BEPixelFormatToPMPixelFormat(u32 format);

} // namespace FW
