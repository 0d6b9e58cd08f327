/*
 * Reduces a conversion between two formats to one affine map of the three colour channels and a
 * gain for alpha. The constructor composes the map in double precision, from source units to 0 to
 * 1, through RGB, and on to destination units. `Apply` then runs it in single precision over a
 * strip, in place.
 */
#include "platform/pixels/ColourTransform.h"

namespace Pixels {
namespace {

/// An affine map of colours: three rows of three weights and an offset.
using Affine = std::array<std::array<f64, 4>, 3>;

/// First `b`, then `a`.
Affine operator*(const Affine& a, const Affine& b)
{
    Affine product{};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 4; ++column) {
            for (size_t i = 0; i < 3; ++i)
                product[row][column] += a[row][i] * b[i][column];
        }
        // Each operand stands for a 4 by 4 matrix whose last row is 0, 0, 0, 1, so the offset of
        // `a` enters the last column alone.
        product[row][3] += a[row][3];
    }
    return product;
}

Affine Scale(f64 factor)
{
    return {{{factor, 0, 0, 0}, {0, factor, 0, 0}, {0, 0, factor, 0}}};
}

/// The shares of the primaries in luma, and how luma (0 to 1) and chroma (±0.5) are coded within 0 to 1.
struct YUVSpace {
    explicit YUVSpace(PMPixelFormat format)
        : red(format & kPMRec709 ? 0.2126 : 0.299), blue(format & kPMRec709 ? 0.0722 : 0.114),
          green(1 - red - blue), black(format & kFullRange ? 0 : 16.0 / 255),
          lumaRange(format & kFullRange ? 1 : 219.0 / 255), chromaRange(format & kFullRange ? 1 : 224.0 / 255)
    {
    }

    static constexpr f64 kGrey = 128.0 / 255;

    // The order counts twice: `green` is initialised from `red` and `blue`, and the structured
    // bindings below take the fields by position.
    f64 red, blue, green;
    f64 black, lumaRange, chromaRange;
};

Affine RGBToYUV(const YUVSpace& space)
{
    const auto [red, blue, green, black, lumaRange, chromaRange] = space;
    // Blue minus luma spans ±(1 - blue), so this factor brings it to ± half the chroma range. In
    // the narrow range pure blue gives 112/255 + 128/255, which is 240 in 8 bits.
    const f64 u = chromaRange / (2 * (1 - blue));
    const f64 v = chromaRange / (2 * (1 - red));
    return {{{red * lumaRange, green * lumaRange, blue * lumaRange, black},
             {-red * u, -green * u, (1 - blue) * u, YUVSpace::kGrey},
             {(1 - red) * v, -green * v, -blue * v, YUVSpace::kGrey}}};
}

Affine YUVToRGB(const YUVSpace& space)
{
    const auto [red, blue, green, black, lumaRange, chromaRange] = space;
    const f64 y = 1 / lumaRange;
    const f64 u = 2 * (1 - blue) / chromaRange;
    const f64 v = 2 * (1 - red) / chromaRange;
    // Applied first, so that the offsets are gone before scaling. In the narrow range a Y of 235
    // becomes (235 - 16) / 219 = 1.
    const Affine centre{{{1, 0, 0, -black}, {0, 1, 0, -YUVSpace::kGrey}, {0, 0, 1, -YUVSpace::kGrey}}};
    return Affine{{{y, 0, v, 0}, {y, -u * blue / green, -v * red / green, 0}, {y, u, 0, 0}}} * centre;
}

} // namespace

ColourTransform::ColourTransform(PMPixelFormat from, PMPixelFormat to)
{
    const Layout& source = *LayoutOf(from);
    const Layout& destination = *LayoutOf(to);

    Affine map = Scale(1 / source.colourScale);
    // Two YUV formats meet in RGB, so a change of primaries or range needs no case of its own.
    if (from & kPMYUV)
        map = YUVToRGB(YUVSpace(from)) * map;
    if (to & kPMYUV)
        map = RGBToYUV(YUVSpace(to)) * map;
    map = Scale(destination.colourScale) * map;

    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 4; ++column)
            mWeights[row][column] = static_cast<f32>(map[row][column]);
    }
    // From 8 to 16 bits this is 65535 / 255 = 257. Subsampled sources unpack alpha as 1 on a scale
    // of 1, which yields the destination's maximum.
    mAlphaGain = static_cast<f32>(destination.alphaScale / source.alphaScale);
}

void ColourTransform::Apply(Strip& strip) const
{
    // Copies, which the compiler need not reload after each store.
    const auto weights = mWeights;
    const f32 alphaGain = mAlphaGain;

    auto& channels = strip.channels;
    for (size_t i = 0; i < strip.count; ++i) {
        // All three inputs are read before the rows store their results into the same channels.
        const f32 a = channels[0][i];
        const f32 b = channels[1][i];
        const f32 c = channels[2][i];
        for (size_t row = 0; row < 3; ++row)
            channels[row][i] =
                weights[row][0] * a + weights[row][1] * b + weights[row][2] * c + weights[row][3];
        channels[Strip::kAlpha][i] *= alphaGain;
    }
}

} // namespace Pixels
