#pragma once

#include "params/SettingValue.h"
#include "tessaro/TypedProperties.h"

#include <vector>

namespace ZELWrapper {

/// The well-known ratios, with their localised names. Each one's position is its id in a ratio property.
std::vector<ListEntry> PixelAspectRatioEntries();

/// The well-known or the custom ratio that is selected; square for any other item.
RX::Point GetPixelAspectRatio(Tessaro::IVRatioProperty& property);

/// Selects the custom item and gives it `ratio`. After a refusal the old item is selected again.
Tessaro::VRESULT SetCustomRatio(RX::Point ratio, Tessaro::IVRatioProperty& property);

} // namespace ZELWrapper
