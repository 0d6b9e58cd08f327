// The host's suites that supply the markers of a sequence. Lengths and sizes count UTF-16 units without the
// terminator; a text is written into the buffer that `*buffer` points to.
#pragma once

#include "tessaro/host/HostTypes.h"

struct MarkerSuite {
    static constexpr const char* kName = "Marker Suite";
    static constexpr i32 kVersion = 3;

    static constexpr i32 kNoMarker = -1;

    // Marker properties. A text is a `const char*` in UTF-8 that stays the host's.
    static constexpr u32 kItemName = 3;  ///< Text
    static constexpr u32 kComment = 4;   ///< Text
    static constexpr u32 kLink = 5;      ///< Text
    static constexpr u32 kTarget = 6;    ///< Text
    static constexpr u32 kType = 7;      ///< `u32`
    static constexpr u32 kTitle = 16;    ///< Text
    static constexpr u32 kStart = 17;    ///< `HostTicks`
    static constexpr u32 kDuration = 18; ///< `HostTicks`

    // Marker types
    static constexpr u32 kPlainMarker = 0;
    static constexpr u32 kChapterMarker = 1;

    HostResult (*GetMarkerCount)(i32 markersID, u32* count);
    HostResult (*GetMarkerNameLength)(i32 markersID, u32 index, u64* length);
    HostResult (*GetMarkerName)(i32 markersID, u32 index, char16_t** buffer);
    HostResult (*GetMarkerTime)(i32 markersID, u32 index, HostTicks* time);
    HostResult (*GetMarkerDuration)(i32 markersID, u32 index, HostTicks* duration);
    /// Stores 0 when the marker is no cue point; the caller disposes of any other cue.
    HostResult (*GetMarkerCueData)(i32 markersID, u32 index, u32* cue);
    HostResult (*DisposeMarkerCueData)(u32 cue);
    i32 (*GetFirstMarker)(i32 markersID);
    i32 (*GetNextMarker)(i32 markersID, i32 marker);
    /// Writes nothing, and answers non-zero, when the marker lacks the property.
    HostResult (*GetMarkerProperty)(i32 markersID, i32 marker, u32 property, void* value);
};

struct CueMarkerDataSuite {
    static constexpr const char* kName = "GlintCueMarkerData Suite";
    static constexpr i32 kVersion = 1;

    static constexpr u32 kEventCue = 0;

    HostResult (*GetCueType)(u32 cue, u32* type);
    HostResult (*GetCueParamCount)(u32 cue, u32* count);
    HostResult (*GetCueParamSizes)(u32 cue, u32 index, u64* nameSize, u64* valueSize);
    HostResult (*GetCueParam)(u32 cue, u32 index, char16_t** name, char16_t** value);
};
