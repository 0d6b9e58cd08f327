// The host's suites that concern an export as a whole. All are called on the exporter thread.
#pragma once

#include "tessaro/host/HostTypes.h"

struct TimeSuite {
    static constexpr const char* kName = "Stagehand Time Suite";
    static constexpr i32 kVersion = 1;

    HostResult (*GetTicksPerSecond)(HostTicks* ticks);
};

struct ExportFileSuite {
    static constexpr const char* kName = "Kinetra Export File Suite";
    static constexpr i32 kVersion = 1;

    void (*Reserved0)();
    void (*Reserved1)();
    void (*Reserved2)();
    void (*Reserved3)();
    /// A null buffer asks for the length in UTF-16 units, with the terminator.
    HostResult (*GetFilePath)(u32 fileObject, u32* length, char16_t* buffer);
};

#pragma pack(push, 4)
struct ExportSourceInfo {
    u32 reserved;
    union {
        u32 number;
        HostTicks ticks;
        f64 real;
        /// From `SgNewPtr`; the caller frees it with `SgDisposePtr` (platform/framework/Application.h).
        char16_t* text;
    };
};
#pragma pack(pop)
static_assert(offsetof(ExportSourceInfo, number) == 4);

struct ExportInfoSuite {
    static constexpr const char* kName = "Kinetra Export Info Suite";
    static constexpr i32 kVersion = 1;

    // Keys, with the member of `ExportSourceInfo` that holds the answer.
    static constexpr u32 kWidth = 0;             ///< `number`
    static constexpr u32 kHeight = 1;            ///< `number`
    static constexpr u32 kTicksPerFrame = 2;     ///< `ticks`
    static constexpr u32 kFieldType = 3;         ///< `number`
    static constexpr u32 kVideoDuration = 4;     ///< `ticks`
    static constexpr u32 kAspectNumerator = 5;   ///< `number`
    static constexpr u32 kAspectDenominator = 6; ///< `number`
    static constexpr u32 kAudioDuration = 7;     ///< `ticks`
    static constexpr u32 kChannelType = 8;       ///< `number`
    static constexpr u32 kSampleRate = 9;        ///< `real`
    static constexpr u32 kSessionPath = 0x11;    ///< `text`

    HostResult (*GetExportSourceInfo)(u32 exporterID, u32 key, ExportSourceInfo* answer);
};

struct ExportProgressSuite {
    static constexpr const char* kName = "Kinetra Export Progress Suite";
    static constexpr i32 kVersion = 2;

    HostResult (*SetProgressText)(u32 exporterID, const char16_t* text);
    /// 0 goes on, `kHostPaused` waits; any other answer ends the export and becomes its result.
    HostResult (*UpdateProgressFraction)(u32 exporterID, f32 fraction);
    void (*Reserved2)();
    /// Returns when the export may go on.
    HostResult (*WaitWhilePaused)(u32 exporterID);
};

struct ErrorSuite {
    static constexpr const char* kName = "Stagehand Error Suite";
    static constexpr i32 kVersion = 3;

    HostResult (*ReportEvent)(u32 eventType, const char16_t* title, const char16_t* message);
};
