#pragma once

#include "platform/pixels/PixelLayouts.h"

namespace Pixels {

/// Takes a strip from the colour space and the units of one format to those of another. Both must have a
/// layout.
class ColourTransform {
public:
    ColourTransform(PMPixelFormat from, PMPixelFormat to);

    void Apply(Strip& strip) const;

private:
    /// For each colour channel, the weights of the three and an offset.
    std::array<std::array<f32, 4>, 3> mWeights;
    f32 mAlphaGain;
};

} // namespace Pixels
