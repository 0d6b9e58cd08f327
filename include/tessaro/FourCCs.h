// The four-character codes that the library treats specially.
#pragma once

#include "tessaro/Types.h"

namespace Tessaro {

/// The first character is the most significant byte: "h264" is 0x68323634.
consteval u32 FourCC(const char (&text)[5])
{
    u32 code = 0;
    for (size_t i = 0; i < 4; ++i)
        code = code << 8 | static_cast<u8>(text[i]);
    return code;
}

// Writer file types
constexpr u32 kFourCCAudioOnly = FourCC("aud ");
constexpr u32 kFourCCAVI = FourCC("avi ");
constexpr u32 kFourCCDVAVI = FourCC("dvav");
constexpr u32 kFourCCDVD = FourCC("dvd ");
constexpr u32 kFourCCF4VNative = FourCC("F4VN");
constexpr u32 kFourCCF4VReview = FourCC("F4VR");
constexpr u32 kFourCCFLV = FourCC("FLV ");
constexpr u32 kFourCCFLVNative = FourCC("FLVN");
constexpr u32 kFourCCH264 = FourCC("h264");
constexpr u32 kFourCCH264BluRay = FourCC("hbd ");
constexpr u32 kFourCCMPEG1 = FourCC("mpg1");
constexpr u32 kFourCCMPEG2 = FourCC("mpg2");
constexpr u32 kFourCCMPEG2BluRay = FourCC("mbd ");
constexpr u32 kFourCCMPEG4 = FourCC("mpg4");
constexpr u32 kFourCCQuickTime = FourCC("QT  ");
constexpr u32 kFourCCRealMedia = FourCC("rm  ");
constexpr u32 kFourCCReviewletQuickTime = FourCC("RVLQ");
constexpr u32 kFourCCReviewletWindowsMedia = FourCC("RVLW");
constexpr u32 kFourCCSVCD = FourCC("svcd");
constexpr u32 kFourCCVCD = FourCC("vcd ");
constexpr u32 kFourCCWindowsMedia = FourCC("wmv ");

// Audio codecs
constexpr u32 kCodecAAC = FourCC("AACA");
constexpr u32 kCodecAAC1 = FourCC("AAC1");
constexpr u32 kCodecAAC2 = FourCC("AAC2");
constexpr u32 kCodecSurround = FourCC("SURC");

// Plug-in families
constexpr u32 kWriterClassID = FourCC("ZEL ");
constexpr u32 kCodecRecordKind = FourCC("vCdc");

/// Whether a file type is authored to a disc, and so gets an XMP session file beside its output.
constexpr bool HasSessionFile(u32 fourCC)
{
    return fourCC == kFourCCDVD || fourCC == kFourCCH264BluRay || fourCC == kFourCCMPEG2BluRay;
}

constexpr char16_t kSessionFileEnding[] = u".xmpses";

} // namespace Tessaro
