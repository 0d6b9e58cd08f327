// How a writer finds codec plug-ins and encoder libraries. The two service names are synonyms; the version
// alone selects the table.
#pragma once

#include "tessaro/ServicesManager.h"

namespace Tessaro {

struct IVPropertyMediator;

// Media flags of a codec library.
constexpr u32 kCodecMediaText = 0x20;
constexpr u32 kCodecMediaAudio = 0x40;
constexpr u32 kCodecMediaVideo = 0x80;

/// One record per codec library. The texts handed out stay valid until the engine shuts down.
struct VCodecInfoServices00 {
    static constexpr const char* kServiceName = "Tess Codec Info Service";
    static constexpr u32 kServiceVersion = 0;

    using EntryPointCall = VRESULT (*)(u32 codec, IVPropertyMediator* mediator, IVServicesManager* manager,
                                       void** out);

    u32 (*GetCodecCount)();
    VRESULT (*GetCodecKind)(u32 codec, u32* kind);
    VRESULT (*GetCodecCapabilities)(u32 codec, u32* flags);
    VRESULT (*GetCodecFormatCount)(u32 codec, u32* count);
    VRESULT (*GetCodecFormatName)(u32 codec, u32 format, const char16_t** name);
    VRESULT (*GetCodecReserved)(u32 codec, void** out);
    VRESULT (*GetCodecEntryPointName)(u32 codec, const char** name);
    VRESULT (*GetCodecFilePath)(u32 codec, const char16_t** path);
    /// Loads the library on first use and hands out its `IVCodecIterator`. With a null mediator or manager it
    /// only loads. Either way, `kErrCannotLoadLibrary` when the library or its entry point cannot be had; the
    /// next call looks again. A library that loaded stays loaded until the engine shuts down.
    EntryPointCall CallCodecEntryPoint;
    /// `callback` runs once, before the codec libraries are next unloaded.
    VRESULT (*AddCodecCleanupCallback)(void (*callback)());
};
static_assert(sizeof(VCodecInfoServices00) == 10 * sizeof(void*));

/// An element of the caller's array of encoder entry points; null where the library lacks the name.
using VEncoderFunctionTable = void*;

constexpr size_t kH264EncoderFunctionCount = 9;
constexpr size_t kMPEG2EncoderFunctionCount = 8;

/// Each entry fills the caller's array, or answers `kErrUnknown` when its library is not installed.
struct VMCCodecInfoServices01 {
    static constexpr const char* kServiceName = "Tess MCCodec Info Service";
    static constexpr u32 kServiceVersion = 1;

    VRESULT (*GetH264EncoderFunctions)(VEncoderFunctionTable* out);
    VRESULT (*GetMPEG2EncoderFunctions)(VEncoderFunctionTable* out);
};

} // namespace Tessaro
