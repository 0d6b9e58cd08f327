// Reading a sequence's markers from the host. Which are taken depends on the writer's file-type name.
#pragma once

#include "bridge/ExportContext.h"
#include "tessaro/host/MarkerSuites.h"

#include <string>
#include <utility>
#include <vector>

namespace ZELWrapper {

struct ExportMarker {
    enum class Kind {
        kStart,    ///< The start of the export.
        kLabelled, ///< A marker or a chapter whose label the writer receives.
        kBare,     ///< A marker of a format that knows only cue points; its label is dropped.
        kEventCue,
        kNavigationCue,
    };

    Kind kind;
    HostTicks start = 0; ///< From the start of the export.
    HostTicks duration = 0;
    std::u16string label; ///< A cue point's name.
    std::u16string itemName;
    std::u16string link;
    std::vector<std::pair<std::u16string, std::u16string>> cueParams;
};

/// The start record, then what lies inside the request's range, both ends included: chapters for the disc
/// formats, cue points for "FLV" and "F4V" (if the host gave `cues`), markers for the rest. A cue point whose
/// name or parameter the host says is longer than 1 MiB is skipped.
std::vector<ExportMarker> ReadHostMarkers(const MarkerSuite& markers, const CueMarkerDataSuite* cues,
                                          const ExportRequest& request, std::u16string_view formatName);

} // namespace ZELWrapper
