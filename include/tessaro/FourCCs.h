// The four-character codes that the library treats specially. A writer's file type is known by the code that
// `IVWriter::GetFourCC` answers; any code works, and one that is not listed here is treated as every other.
//
// What a listed code changes:
// - the settings summary: its section of "bs.xml" (see `kFourCCAVI` below);
// - presets: "avi ", "dvav", "mpg2", "dvd ", "mbd ", "mpg4", "h264", "hbd ", "wmv ", "rm  " and "QT  " write a
//   standard format name into the presets they save ("Microsoft AVI", "MPEG2" and so on), and "F4VN", "FLV "
//   and "FLVN" an extended one, by which a preset finds its file type again; every other code writes the file
//   type's own name;
// - parameter sets of an older version, which are upgraded by the code's family (MPEG-2, AVC, FLV, 'wmv ');
// - the pixel aspect of a preview, read from the writer's settings in the way of the code's family;
// - 'wmv ': frame rates in host ticks (`kInfoFrameRates`), audio chunks rounded up and pushed before their
//   frame (`kInfoAudioChunkSize`), and no deep-colour choice for its video codec;
// - "mpg2", "mbd ", "h264" and "hbd ": 601 colour becomes 709 above standard-definition height; "FLVN" and
//   "F4VN": deep colour when the writer asks for it; "F4VR": no deep-colour choice;
// - "dvd ", "hbd " and "mbd ": an XMP session file (`HasSessionFile`);
// - the audio codec "SURC", which gets a codec popup even when it brings none, and "AACA", "AAC1" and "AAC2",
//   which an upgrade of older parameter sets recognises.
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

// Writer file types. The settings summary takes its three lines from the Video, Audio and Bitrate elements of
// the element of "bs.xml" (under ZELConfiguration, BriefSummary) that the file type's code names: "avi " AVI,
// "dvav" DVAVI, "aud " AudioOnly, "h264" H264, "hbd " H264-BD, "mpg1" MPEG1, "vcd " MPEG1-VCD, "mpg2" MPEG2,
// "svcd" MPEG2-SVCD, "dvd " and "mbd " MPEG2-DVD, "mpg4" MPEG4, "QT  " QuickTime, "rm  " RealMedia,
// "wmv " WindowsMedia, "FLVN" and "F4VN" FLVNative, "F4VR" FLVReview. Any other code has no section, and each
// line says "No Summary Available". A writer that offers `IVWriterSummary` (WriterExtensions.h) gives its own
// three lines instead, whatever its code, and needs no "bs.xml".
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

// Plug-in families: the class of the records of writers' file types, and the kind of codec records.
constexpr u32 kWriterClassID = FourCC("ZEL ");
constexpr u32 kCodecRecordKind = FourCC("vCdc");

/// Whether a file type is authored to a disc, and so gets an XMP session file beside its output.
constexpr bool HasSessionFile(u32 fourCC)
{
    return fourCC == kFourCCDVD || fourCC == kFourCCH264BluRay || fourCC == kFourCCMPEG2BluRay;
}

constexpr char16_t kSessionFileEnding[] = u".xmpses";

} // namespace Tessaro
