#pragma once

#include "tessaro/Writer.h"
#include "tessaro/host/Records.h"

#include <iterator>
#include <string>

namespace ZELWrapper {

/// How many units of a line the host keeps.
inline constexpr size_t kSummaryLineUnits = std::size(exParamSummaryRec{}.videoSummary) - 1;

/// The three lines that the host shows next to an exporter's settings, each cut to what the host keeps of it,
/// where a character ends.
struct BriefSummary {
    std::u16string video;
    std::u16string audio;
    std::u16string bitrate;

    friend bool operator==(const BriefSummary&, const BriefSummary&) = default;
};

/// The writer's own summary if it offers one, else the one that "bs.xml" in `folder` describes. The lines are
/// empty when there is neither.
BriefSummary GenerateBriefSummary(const std::u16string& folder, Tessaro::IVWriter& writer, u32 groupIndex);

} // namespace ZELWrapper
