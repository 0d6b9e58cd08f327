/*
 * Translates between the selected item of a ratio property and a pair of numbers. One table
 * supplies both the entries of the host's list and, by position, the ratio for a selected id. A
 * ratio set from the host always goes in through the custom item, even if the table has the same
 * one.
 */
#include "params/PixelAspectRatios.h"

#include "platform/framework/Localizer.h"
#include "tessaro/support/InterfacePtr.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

struct NamedRatio {
    RX::Point ratio;
    const char* nameKey;
};

constexpr RX::Point kSquare{1, 1};

// Rows must keep their order: id 2 is read as 40:33, and a row put in before it would change what
// that id and the later ones mean.
constexpr NamedRatio kRatios[] = {
    {kSquare, "$$$/Kinetra/ZELWrapper/AspectRatios/Ratio0=Square Pixels (1.0)"},
    {{10, 11}, "$$$/Kinetra/ZELWrapper/AspectRatios/Ratio1=D1/DV NTSC (0.9091)"},
    {{40, 33}, "$$$/Kinetra/ZELWrapper/AspectRatios/Ratio2=D1/DV NTSC Widescreen 16:9 (1.2121)"},
    {{768, 702}, "$$$/Kinetra/ZELWrapper/AspectRatios/Ratio3=D1/DV PAL (1.0940)"},
    {{1024, 702}, "$$$/Kinetra/ZELWrapper/AspectRatios/Ratio4=D1/DV PAL Widescreen 16:9 (1.4587)"},
    {{2, 1}, "$$$/Kinetra/ZELWrapper/AspectRatios/Ratio5=Anamorphic 2:1 (2.0)"},
    {{4, 3}, "$$$/Kinetra/ZELWrapper/AspectRatios/Ratio8=HD Anamorphic 1080 (1.333)"},
    {{3, 2}, "$$$/Kinetra/Strata/AspectRatios/Ratio8=DVC Pro HD (1.5)"},
};

} // namespace

std::vector<ListEntry> PixelAspectRatioEntries()
{
    std::vector<ListEntry> entries;
    for (const NamedRatio& named : kRatios)
        entries.push_back({named.ratio, Localize(named.nameKey)});
    return entries;
}

RX::Point GetPixelAspectRatio(IVRatioProperty& property)
{
    // An id that cannot be read counts as 0, which is the square row.
    const u32 id = ValueOr(0, &property, &IVRatioProperty::GetCurSelId);
    if (id < std::size(kRatios))
        return kRatios[id].ratio;
    RX::Point custom;
    return id == kCustomRatioId && property.GetCustomRatio(&custom.x, &custom.y) == kOK ? custom : kSquare;
}

VRESULT SetCustomRatio(RX::Point ratio, IVRatioProperty& property)
{
    // If the selection cannot be read it is taken to be the custom item already, so a failure
    // below has nothing to restore.
    const u32 previous = ValueOr(kCustomRatioId, &property, &IVRatioProperty::GetCurSelId);
    if (const VRESULT result = property.SetCurSelById(kCustomRatioId); result != kOK)
        return result;
    const VRESULT result = property.SetCustomRatio(ratio.x, ratio.y);
    // Going back is only an attempt: its own result is dropped, and the caller gets the refusal of
    // the ratio.
    if (result != kOK && previous != kCustomRatioId)
        property.SetCurSelById(previous);
    return result;
}

} // namespace ZELWrapper
