// The records that the host hands to the bridge's exports. They are packed; a 64-bit field may be misaligned,
// so copy it rather than binding a reference to it. A text need not be terminated when it fills its field.
#pragma once

#include "tessaro/host/HostTypes.h"

/// The suite from which all others are acquired.
struct BasicSuite {
    HostResult (*AcquireSuite)(const char* name, i32 version, const void** suite);
    HostResult (*ReleaseSuite)(const char* name, i32 version);
};

#pragma pack(push, 4)

struct exportStdParms {
    u32 interfaceVersion;
    const BasicSuite* (*getBasicSuite)();
};
static_assert(sizeof(exportStdParms) == 12 && offsetof(exportStdParms, getBasicSuite) == 4);

struct exParamSummaryRec {
    u32 exporterID;
    void* instance;
    u32 reserved[2];
    char16_t videoSummary[256];
    char16_t audioSummary[256];
    char16_t bitrateSummary[256];
};
static_assert(offsetof(exParamSummaryRec, instance) == 4 && offsetof(exParamSummaryRec, videoSummary) == 20);
static_assert(offsetof(exParamSummaryRec, bitrateSummary) == 1044);

struct exGenerateDefaultParamRec {
    u32 exporterID;
    void* instance;
};
static_assert(offsetof(exGenerateDefaultParamRec, instance) == 4);

struct exParamChangedRec {
    u32 exporterID;
    void* instance;
    u32 reserved;
    i32 exportAudio;
    i32 exportVideo;
    i32 multiGroupIndex;
    char identifier[256];
    i32 treeChanged; ///< Out: 1 when the host must read the tree again.
};
static_assert(offsetof(exParamChangedRec, exportAudio) == 16 && offsetof(exParamChangedRec, identifier) == 28);
static_assert(offsetof(exParamChangedRec, treeChanged) == 284);

struct exPostProcessParamsRec {
    u32 exporterID;
    void* instance;
    u32 reserved;
    i32 exportAudio;
    i32 exportVideo;
};
static_assert(offsetof(exPostProcessParamsRec, exportAudio) == 16);

struct exParamButtonRec {
    u32 exporterID;
    void* instance;
    u32 reserved[3];
    i32 multiGroupIndex;
    char identifier[256];
};
static_assert(offsetof(exParamButtonRec, multiGroupIndex) == 24 &&
              offsetof(exParamButtonRec, identifier) == 28);

struct exPrivateLoadLegacyParamsFromFileRec {
    u32 exporterID;
    u32 reserved1;
    void* instance;
    u32 reserved2[2];
    const char16_t* path;
    i32 hasVideo; ///< Out: set to 1 when the loaded settings have the stream, else left alone.
    i32 hasAudio;
};
static_assert(offsetof(exPrivateLoadLegacyParamsFromFileRec, instance) == 8);
static_assert(offsetof(exPrivateLoadLegacyParamsFromFileRec, path) == 24);

struct exPrivateCountNativeProfileExtensionsRec {
    u32 reserved1[2];
    void* instance;
    u32 reserved2;
    u32 count; ///< Out.
};
static_assert(offsetof(exPrivateCountNativeProfileExtensionsRec, count) == 20);

struct exPrivateGetNativeProfileExtensionRec {
    u32 reserved1[2];
    void* instance;
    u32 reserved2;
    u32 index;
    u32 length; ///< Out: without the terminator.
    u32 reserved3;
    char16_t* buffer; ///< Null asks for the length only.
};
static_assert(offsetof(exPrivateGetNativeProfileExtensionRec, index) == 20);
static_assert(offsetof(exPrivateGetNativeProfileExtensionRec, buffer) == 32);

/// The fields of a stream that is not wanted are left alone.
struct exQueryOutputSettingsRec {
    u32 exporterID;
    void* instance;
    u32 reserved;
    u32 multiGroupIndex;
    i32 wantVideo;
    i32 wantAudio;
    u32 width;
    u32 height;
    HostTicks ticksPerFrame;
    u32 pixelAspectNumerator;
    u32 pixelAspectDenominator;
    u32 fieldType;
    f64 sampleRate;
    u32 sampleType;
    u32 channelType;
    u32 kilobitsPerSecond;
};
static_assert(offsetof(exQueryOutputSettingsRec, multiGroupIndex) == 16);
static_assert(offsetof(exQueryOutputSettingsRec, ticksPerFrame) == 36);
static_assert(offsetof(exQueryOutputSettingsRec, sampleRate) == 56 && sizeof(exQueryOutputSettingsRec) == 76);

struct exValidateOutputSettingsRec {
    u32 exporterID;
    void* instance;
};

#pragma pack(pop)

namespace SR {

/// One file type, as `GetWriterList` describes it.
struct ZELExportModuleInfo {
    static constexpr u32 kInterfaceVersion = 4;

    u32 reserved1;
    u32 fourCC;
    char16_t name[256];
    char16_t defaultExtension[256];
    u32 classID;
    u32 reserved2[2];
    u32 hidden;
    u32 reserved3;
    u32 canExportVideo;
    u32 canExportAudio;
    u32 reserved4;
    u32 maxAudiences;
    u32 interfaceVersion;
    u32 reserved5;
    u32 fileTypeIndex; ///< These two are what `MakeInstance` takes.
    u32 writerFileTypeIndex;
};
static_assert(sizeof(ZELExportModuleInfo) == 1084 && offsetof(ZELExportModuleInfo, hidden) == 1044);
static_assert(offsetof(ZELExportModuleInfo, interfaceVersion) == 1068);

} // namespace SR
