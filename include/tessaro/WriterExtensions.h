// What a writer, or one of its codecs, may offer beyond `IVWriter`. The library does without any of them.
#pragma once

#include "tessaro/NotificationSink.h"
#include "tessaro/Timeline.h"

namespace Tessaro {

class CWriteStream;

// How a pass ended.
constexpr u32 kPassFinished = 1;
constexpr u32 kPassAborted = 2; ///< Cancelled or failed: what was written is not a whole file.

/// Lets a writer tell a finished pass from an abandoned one. Every pass that began is ended once, as finished
/// only when everything was pushed; a pass whose `BeginPass` failed is not ended at all.
struct IVWriterEndPass : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("061B0DD6-D1A9-4B0C-8BF1-F2CBF73DA039");

    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved8() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved9() { return kWarnFunctionNotImplemented; }
    virtual VRESULT EndPass(u32 pass, u32 status) = 0;
};

/// The files that the writer makes for its current output path.
struct IVWriterOutputFiles : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("17118C11-1CAD-45D4-8518-C5055ECF46E5");

    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetFileCount(u32* count) = 0;
    virtual VRESULT GetFileName(u32 index, char16_t* buffer, u32* length) = 0;
    /// The main file.
    virtual VRESULT GetOutputName(char16_t* buffer, u32* length) = 0;
};

struct IVWriterEx : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("EF63E410-4AC3-4FB1-8DCB-C9197139B86E");

    /// `sink` is never null, and outlives the writer.
    virtual VRESULT SetNotificationSink(IVNotificationSink2* sink) = 0;
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved8() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved9() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetDataRate(u32* bytesPerSecond) = 0;
};

/// The writer's own settings summary, which takes the place of the one that "bs.xml" describes.
struct IVWriterSummary : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("E5DD5443-C516-4289-A7F5-F85573125FC2");

    /// Any answer but 0 means that there is no summary.
    virtual VRESULT Prepare() = 0;
    /// `section` is "Video", "Audio" or "Bitrate".
    virtual VRESULT GetSummary(const char* section, char16_t* buffer, u32* length) = 0;
};

struct IVWriterValidation : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("F2099D21-CE27-4BFF-A02E-177B1B7AA9C5");

    /// 0 when the writer accepts its settings; else the code that the user is shown. Called only when the host
    /// asks to validate the output settings (`ZELWrapper::ValidateOutputSettings`), never during an export: a
    /// writer checks again in `IVPushWriter::BeginPass`, and fails the pass there.
    virtual VRESULT Validate() = 0;
};

/// Receives the host's export option before an export with video.
struct IVWriterExportOption : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("3DC6FC25-4A29-47E8-AD01-DDB9C6993F90");

    virtual VRESULT SetExportOption(u32 option) = 0;
};

struct VAudioDescription {
    u32 size = 0x78;
    u8 reserved1[0x34] = {};
    u8 compressed = 0; ///< Non-zero: the host is told `kHostSampleCompressed`.
    u8 reserved2[0x3F] = {};
};
static_assert(sizeof(VAudioDescription) == 0x78 && offsetof(VAudioDescription, compressed) == 0x38);

struct IVWriterAudioDescription : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("9BAF9363-6F7E-4E2E-B462-DCD3A9A7CA2C");

    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetAudioDescription(u32 groupIndex, VAudioDescription* description) = 0;
};

/// Two objects of the writer's own that a saved preset is handed. Either may be null.
struct IVExtraSettings : IVUnknown {
    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved8() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved9() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved10() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved11() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetFirstObject(IVUnknown** out) = 0;
    virtual VRESULT GetSecondObject(IVUnknown** out) = 0;
};

/// Turns settings files in the writer's own format into engine presets.
struct IVNativeProfileConverter : IVUnknown {
    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetExtensionCount(u32* count) = 0;
    /// With or without the dot.
    virtual VRESULT GetExtension(u32 index, char16_t* buffer, u32* length) = 0;
    virtual VRESULT ConvertToPreset(const char16_t* nativePath, CWriteStream* target) = 0;
};

/// On the native profile converter: receives the engine's side-file text before a push transcode.
struct IVSideFileWriter : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("5E54B373-7C81-41D2-9706-0F0D87D0594F");

    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved8() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved9() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved10() { return kWarnFunctionNotImplemented; }
    virtual VRESULT WriteSideFile(const char16_t* text, IVTimeline* timeline, void* reserved1,
                                  void* reserved2) = 0;
};

/// On the video codec of a disc format.
struct IVCodecSessionFile : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("B6221CA4-FAFD-427D-9638-B17A232460C2");

    virtual VRESULT CreateSessionFile(const char16_t* path) = 0;
};

/// On a video codec: says what it would choose for a setting that is left on automatic.
struct IVCodecAutoValue : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("84914314-84EE-4A04-9E13-C64222BED4F5");

    /// A size query for both the data and the text.
    virtual VRESULT GetAutoValue(u32 infoId, void* data, u32* dataSize, char16_t* text, u32* textLength) = 0;
};

} // namespace Tessaro
