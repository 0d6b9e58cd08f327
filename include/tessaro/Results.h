// The result of every engine and plug-in call.
#pragma once

#include "tessaro/Types.h"

namespace Tessaro {

/// 0 is success. Bit 31 marks a failure (`kErr…`), bit 30 alone a warning (`kWarn…`); bits 16 to 27 name the
/// facility. Most callers take anything but 0 as a reason to stop, warnings included.
using VRESULT = u32;

// Tests bit 31 alone, so a warning is not a failure here: 0x40010002 & 0x80000000 is 0 and the
// answer is false, while 0xC0010003 gives true. The mask is needed because VRESULT is unsigned,
// and a test for a value below 0 would never hold.
constexpr bool Failed(VRESULT result)
{
    return (result & 0x80000000) != 0;
}

// The exact opposite of Failed, not a test for kOK. It is also true for kFalse and for every
// warning, so a caller that must stop at anything but full success has to compare with kOK
// instead.
constexpr bool Succeeded(VRESULT result)
{
    return !Failed(result);
}

constexpr VRESULT kOK = 0;
// Neither bit 31 nor bit 30 is set, so Succeeded answers true. Code that stops at anything but 0
// stops here too, so an operation that answers this needs callers that expect it.
constexpr VRESULT kFalse = 1; ///< "No", where that is an answer rather than a failure.
constexpr VRESULT kWarnNoDocument = 0x40000001;
// All 32 bits are set, so Failed is true, but the facility bits read 0xFFF, which belongs to none
// of the groups below. Compare the whole value before taking it apart.
constexpr VRESULT kErrUnknown = 0xFFFFFFFF;

// Memory
constexpr VRESULT kErrMemoryNotAvailable = 0xC0010001;
// A size query can end this way: IVTimeline::GetItem and ZELVerbixService::GetString store the
// size they need along with it. As it is a warning, Failed does not reveal that the buffer
// received nothing.
constexpr VRESULT kWarnBufferTooSmall = 0x40010002;
constexpr VRESULT kErrNullPointer = 0xC0010003;
constexpr VRESULT kErrAllocatorNotAvailable = 0xC0010004;
constexpr VRESULT kErrUnknownMemory = 0xC0010005;

// Video
constexpr VRESULT kWarnVideoNotSupported = 0x40020001;
// Errors carry bit 30 as well as bit 31, as the leading 0xC shows. A test for a warning must
// therefore check that bit 31 is clear, not only that bit 30 is set.
constexpr VRESULT kErrVideoCodecNotAvailable = 0xC0020002;
constexpr VRESULT kWarnUnknownVideoFormat = 0x40020003;

// Audio
constexpr VRESULT kWarnAudioNotSupported = 0x40030001;
// Differs from kErrVideoCodecNotAvailable only in its facility, 0x003 instead of 0x002. The low 16
// bits identify a result only together with the facility.
constexpr VRESULT kErrAudioCodecNotAvailable = 0xC0030002;
constexpr VRESULT kWarnUnknownAudioFormat = 0x40030003;

// Codecs
constexpr VRESULT kWarnCodecFunctionNotSupported = 0x40040001;
constexpr VRESULT kWarnCodecAttributeNotSupported = 0x40040002;
// Every code of facility 0x004 in this list is a warning, so Failed lets even a codec that did not
// initialize pass. Only a comparison with kOK catches it.
constexpr VRESULT kWarnCodecInitialization = 0x40040003;
constexpr VRESULT kWarnInvalidStreamIndex = 0x40040004;
constexpr VRESULT kWarnDataNotAccepted = 0x40040005;
constexpr VRESULT kWarnNoOutputGenerated = 0x40040006;
constexpr VRESULT kWarnLowDataRate = 0x40040007;
constexpr VRESULT kWarnInvalidInputChannels = 0x40040008;
constexpr VRESULT kWarnInvalidDataRate = 0x40040009;
constexpr VRESULT kWarnInvalidSampleRate = 0x4004000A;
constexpr VRESULT kWarnInvalidAudioCodingMode = 0x4004000B;
constexpr VRESULT kWarnAudioCodecNotSet = 0x4004000C;
constexpr VRESULT kWarnVideoCodecNotSet = 0x4004000D;

// Writers
constexpr VRESULT kErrWriterNotFound = 0xC0050001;
constexpr VRESULT kErrWriterInitialization = 0xC0050002;
constexpr VRESULT kErrWriterNotConfigured = 0xC0050003;
constexpr VRESULT kWarnWriterAttributeNotSupported = 0x40050004;
constexpr VRESULT kWarnWriterFunctionNotSupported = 0x40050005;
constexpr VRESULT kErrWriterMediaNotFound = 0xC0050006;
constexpr VRESULT kErrWriterTargetNotFound = 0xC0050007;
constexpr VRESULT kWarnWriterTargetExceedsMaximum = 0x40050008;
constexpr VRESULT kWarnWriterMediaAlreadyAdded = 0x40050009;
constexpr VRESULT kWarnWriterCodecNotSet = 0x4005000A;
// The numbers go from 0x4005000A to 0x4005000C, so a code cannot be derived from its place in the
// list.
constexpr VRESULT kWarnWriterInputPropertiesNotFound = 0x4005000C;
constexpr VRESULT kWarnWriterTargetAlreadyAdded = 0x4005000D;
constexpr VRESULT kWarnWriterTargetNotAdded = 0x4005000E;
constexpr VRESULT kWarnWriterTargetNotCreated = 0x4005000F;
constexpr VRESULT kWarnWriterMultiAudienceNotSupported = 0x40050010;
constexpr VRESULT kWarnWriterAverageExceedsMaximum = 0x40050011;
constexpr VRESULT kWarnWriterEncodingFailed = 0x40050012;
constexpr VRESULT kWarnWriterRuntimeNotInstalled = 0x40050013;
constexpr VRESULT kWarnWriterAverageExceedsPeak = 0x40050014;
// Discovery accepts this from a writer library's entry point as well as kOK.
constexpr VRESULT kWarnWriterPartlyAvailable = 0x40050018;
constexpr VRESULT kWarnWriterPresetIncompatible = 0x40050019;

// Presets
constexpr VRESULT kErrProfileNotFound = 0xC0060001;
constexpr VRESULT kErrProfileInvalid = 0xC0060002;
constexpr VRESULT kErrPresetVideoType = 0xC0060003;
constexpr VRESULT kErrPresetAudioType = 0xC0060004;
constexpr VRESULT kErrPresetCodecNotFound = 0xC0060005;
constexpr VRESULT kErrPresetFrameRate = 0xC0060006;
constexpr VRESULT kErrPresetFrameSize = 0xC0060007;
constexpr VRESULT kErrPresetBitrateType = 0xC0060008;
constexpr VRESULT kErrPresetBitrate = 0xC0060009;
constexpr VRESULT kErrPresetProfile = 0xC006000A;
constexpr VRESULT kErrPresetLevel = 0xC006000B;
constexpr VRESULT kErrPresetAspectRatio = 0xC006000C;
constexpr VRESULT kErrPresetGOPSize = 0xC006000D;
constexpr VRESULT kErrPresetMotionVectors = 0xC006000E;
constexpr VRESULT kErrPresetSequenceExtension = 0xC0060010;
constexpr VRESULT kErrPresetSequenceHeader = 0xC0060011;
constexpr VRESULT kErrPresetDisplayExtension = 0xC0060012;
constexpr VRESULT kErrPresetPictureCodingExtension = 0xC0060013;
constexpr VRESULT kErrPresetRateControl = 0xC0060014;
constexpr VRESULT kErrPresetSampleRate = 0xC0060015;
constexpr VRESULT kErrPresetSampleSize = 0xC0060016;
constexpr VRESULT kErrPresetAudioChannel = 0xC0060017;
// Errors and warnings of a facility share one run of numbers: this follows 0xC0060017 as 0x18,
// with only the top bits changed.
constexpr VRESULT kWarnPresetSettingsInvalid = 0x40060018;

// Arguments
constexpr VRESULT kErrNullArgument = 0xC0080001;
// VTimelineItem answers this for an index beyond its parameter list, and also from AddParam when
// the list is already full.
constexpr VRESULT kErrInvalidIndex = 0xC0080002;
constexpr VRESULT kErrInvalidArgument = 0xC0080003;

// Services
constexpr VRESULT kErrUnknownService = 0xC0090001;
constexpr VRESULT kErrInvalidServiceVersion = 0xC0090002;
// IVServicesManager::ReleaseService answers this value for a null service, with one named
// exception there.
constexpr VRESULT kErrInvalidServicePointer = 0xC0090003;

// The engine
constexpr VRESULT kErrEngineNotInitialized = 0xC00A0001;
constexpr VRESULT kErrPresetNotSupplied = 0xC00A0002;
// Its facility is 0x00F, not the 0x00A of the two codes above, so a test of the facility bits for
// 0x00A misses it.
constexpr VRESULT kErrEngineStartFailed = 0xC00F0001;

// The programming interface
constexpr VRESULT kWarnOptionNotSupported = 0x400B0001;
constexpr VRESULT kErrAPIFailure = 0xC00B0002;

// Files and libraries
constexpr VRESULT kErrFileOpen = 0xC00C0001;
constexpr VRESULT kErrFileRead = 0xC00C0002;
constexpr VRESULT kErrFileWrite = 0xC00C0003;
constexpr VRESULT kErrFileGetSize = 0xC00C0004;
constexpr VRESULT kErrFileSetSize = 0xC00C0005;
constexpr VRESULT kErrFileMiscRead = 0xC00C0006;
constexpr VRESULT kErrFileMiscWrite = 0xC00C0007;
constexpr VRESULT kErrFileClose = 0xC00C0008;
constexpr VRESULT kErrPathNotFound = 0xC00C0009;
constexpr VRESULT kErrCannotLoadLibrary = 0xC00C000A;
constexpr VRESULT kErrCannotFindLibrary = 0xC00C000B;
constexpr VRESULT kErrAccessDenied = 0xC00C000C;
constexpr VRESULT kErrHandsetBayNotInstalled = 0xC00C000D;

// Interfaces
constexpr VRESULT kWarnNoInterface = 0x400D0001;
constexpr VRESULT kErrInterfaceUnknown = 0xC00D0002;
constexpr VRESULT kWarnInterfaceNotImplemented = 0x400D0003;
// The default answer of the reserved operations of IVWriter. It is a warning, so Succeeded is true
// although nothing was done.
constexpr VRESULT kWarnFunctionNotImplemented = 0x400D0004;
constexpr VRESULT kErrInterfaceInvalid = 0xC00D0005;
constexpr VRESULT kErrInterfaceArgument = 0xC00D0006;
// ZELVerbixService::LoadDictionary always answers this, so there it does not mean that a
// particular path was bad.
constexpr VRESULT kErrDictionaryNotLoaded = 0xC00D0007;

// Properties
constexpr VRESULT kWarnPropertyInvalidDataType = 0x400E0001;
// The property codes are all warnings, so a rejected or vetoed change still counts as Succeeded.
// Compare with kOK to learn whether the value was taken.
constexpr VRESULT kWarnPropertyInvalidDataSize = 0x400E0002;
constexpr VRESULT kWarnPropertyOperationNotAllowed = 0x400E0003;
constexpr VRESULT kWarnPropertyDataInvalid = 0x400E0004;
constexpr VRESULT kWarnPropertyNotFound = 0x400E0005;
constexpr VRESULT kWarnPropertyCannotSetData = 0x400E0006;
constexpr VRESULT kWarnPropertyIDMismatch = 0x400E0007;
constexpr VRESULT kWarnPropertyChangeVeto = 0x400E0008;
constexpr VRESULT kWarnPropertyAlreadyRegistered = 0x400E0009;
constexpr VRESULT kWarnPropertyNotRegistered = 0x400E000A;

// Filters
constexpr VRESULT kErrCropParameters = 0xC0110001;
constexpr VRESULT kErrScaleParameters = 0xC0110002;

// Readers
constexpr VRESULT kWarnEndOfStream = 0x40120001;

// A source that does not suit the writer
constexpr VRESULT kErrIncompatibleFrameSize = 0xC0130001;
// Unlike the property codes, every code of facility 0x013 here has bit 31 set, so Failed is enough
// to catch a source that does not suit.
constexpr VRESULT kErrIncompatibleColorSpace = 0xC0130002;
constexpr VRESULT kErrIncompatibleInterlaceMode = 0xC0130003;
constexpr VRESULT kErrIncompatiblePixelAspect = 0xC0130004;
constexpr VRESULT kErrIncompatibleFrameRate = 0xC0130005;
constexpr VRESULT kErrIncompatibleAudioChannels = 0xC0130006;
constexpr VRESULT kErrIncompatibleInterleave = 0xC0130007;
constexpr VRESULT kErrIncompatibleSampleSize = 0xC0130008;
constexpr VRESULT kErrIncompatibleSampleRate = 0xC0130009;
constexpr VRESULT kErrIncompatibleAudioEncoding = 0xC013000A;
constexpr VRESULT kErrNoDataAvailable = 0xC013000B;
constexpr VRESULT kErrEncoder = 0xC013000C;

// Caching
constexpr VRESULT kErrMissingCacheFile = 0xC0140001;
constexpr VRESULT kErrMissingCacheFolder = 0xC0140002;
constexpr VRESULT kErrCannotCreateCacheFile = 0xC0140003;

// Markers
constexpr VRESULT kErrMarkerNotFound = 0xC0150001;
constexpr VRESULT kErrMarkerInvalid = 0xC0150002;
constexpr VRESULT kWarnTimelineEmpty = 0x40150003;
// Succeeded is true for this and for kWarnTimelineEmpty, while the two marker errors above are
// failures, so the one facility gives both answers.
constexpr VRESULT kWarnMarkersNotSupported = 0x40150004;

} // namespace Tessaro
