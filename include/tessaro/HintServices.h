#pragma once

#include "tessaro/Results.h"
#include "tessaro/TimeCode.h"

namespace Tessaro {

// Answers of `VHintServices00::GetFieldType`.
constexpr u32 kHintProgressive = 2;
constexpr u32 kHintLowerFieldFirst = 32;
constexpr u32 kHintUpperFieldFirst = 36;

/// Facts about the source media of an export. Fetch the context with `GetContext` and pass it to each entry;
/// for a writer that serves no exporter, every entry answers `kErrInterfaceUnknown`. An entry that fails writes
/// nothing, and one that a host cannot answer, or not as a number of its type, answers `kErrInterfaceUnknown`.
struct VHintServices00 {
    static constexpr const char* kServiceName = "Tess Hint Service";
    static constexpr u32 kServiceVersion = 0;

    virtual VRESULT SetContext(u64 context)
    {
        mContext = context;
        return kOK;
    }

    virtual VRESULT GetContext(u64* out)
    {
        if (!out)
            return kErrNullArgument;
        *out = mContext;
        return kOK;
    }

    VRESULT (*GetFrameSize)(u32* width, u32* height, u64 context) = nullptr;
    VRESULT (*GetFrameRate)(f32* framesPerSecond, u64 context) = nullptr;
    VRESULT (*GetFieldType)(u32* fieldType, u64 context) = nullptr;
    /// Sets the kind (`kHundredNanos`) and the value of `*out`, truncated, and leaves its other fields alone. A
    /// duration that no time code holds, on a coarse host clock, answers `kErrInterfaceUnknown`.
    VRESULT (*GetTimeField4)(TessTimeCode* out, u64 context) = nullptr;
    VRESULT (*GetChannelMask)(u32* mask, u64 context) = nullptr;
    VRESULT (*HintField6)(void* any, u64 context) = nullptr;
    VRESULT (*HintField7)(u32* out, u64 context) = nullptr;
    /// Truncated toward zero.
    VRESULT (*GetSampleRate)(u32* samplesPerSecond, u64 context) = nullptr;
    VRESULT (*HintField9)(void* any, u64 context) = nullptr;
    /// As `GetTimeField4`.
    VRESULT (*GetTimeField10)(TessTimeCode* out, u64 context) = nullptr;
    u64 mContext = 0;
};
static_assert(sizeof(VHintServices00) == 12 * sizeof(void*));

/// What both versions of the service really hand out.
struct VHintServices01 final : VHintServices00 {
    static constexpr u32 kServiceVersion = 1;

    /// The length includes the terminator.
    VRESULT (*GetIdentifierText)(char16_t* buffer, u32* length, u64 context) = nullptr;
};
static_assert(sizeof(VHintServices01) == 13 * sizeof(void*));

struct VAdvanceHintServices00 {
    static constexpr const char* kServiceName = "Tess Advance Hint Service";
    static constexpr u32 kServiceVersion = 0;

    VRESULT (*GetAdvanceHints)(u32* first, u32* second, u64 context);
};

} // namespace Tessaro
