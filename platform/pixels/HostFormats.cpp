// The host's names for the converter's formats.
#include "platform/pixels/PixelLayouts.h"
#include "tessaro/FourCCs.h"
#include "tessaro/support/Lookup.h"

namespace FW {
namespace {

using namespace Pixels;
using Tessaro::FourCC;

// This and `kYUVA` name no format until a sample type is added; the three after them are complete.
constexpr PMPixelFormat kRGBA = kFourChannels;
constexpr PMPixelFormat kYUVA = kFourChannels | kPMYUV;
constexpr PMPixelFormat kUYVY = kPMYUV | kPMSubsampled | kPM8Bit;
constexpr PMPixelFormat kV210 = kPMYUV | kPMSubsampled | k10Bit;
constexpr PMPixelFormat kYV12 = kUYVY | kPlanar;

// Ties the composed bits to the constant that callers use: 0x800 | 0x1 | 0x4 is 0x805.
static_assert((kYUVA | kPM8Bit) == kPMFormatVUYA601);

// Case is significant: bgra has 8 bits, Bgra 16 and BGra floats. Several names may share one
// value, as yv12 and Yv12 do, so the mapping cannot be reversed. The two DV formats have names
// here but no layout, so `PM_Convert` answers that they are unsupported.
constexpr std::pair<u32, PMPixelFormat> kFormats[] = {
    {FourCC("bgra"), kRGBA | kPM8Bit},
    {FourCC("Bgra"), kRGBA | kPM16Bit},
    {FourCC("BGra"), kRGBA | kFloat},
    {FourCC("argb"), kRGBA | kPM8Bit | kReversed},
    {FourCC("vuya"), kYUVA | kPM8Bit},
    {FourCC("Vuya"), kYUVA | kPM16Bit},
    {FourCC("VUya"), kYUVA | kFloat},
    {FourCC("VUYA"), kYUVA | kPM8Bit | kPMRec709},
    {FourCC("vUYa"), kYUVA | kFloat | kPMRec709},

    {FourCC("uyvy"), kUYVY},
    {FourCC("uyv7"), kUYVY | kPMRec709},
    {FourCC("yuy2"), kUYVY | kReversed},
    {FourCC("yuy3"), kUYVY | kReversed | kPMRec709},
    {FourCC("v210"), kV210},
    {FourCC("v211"), kV210 | kPMRec709},

    {FourCC("yv12"), kYV12},
    {FourCC("yvi2"), kYV12 | kInterlaced},
    {FourCC("yv1f"), kYV12 | kFullRange},
    {FourCC("yvif"), kYV12 | kFullRange | kInterlaced},
    {FourCC("yv17"), kYV12 | kPMRec709},
    {FourCC("yvi7"), kYV12 | kPMRec709 | kInterlaced},

    // These site their chroma differently, which makes no difference to the nearest sample.
    {FourCC("Yv12"), kYV12},
    {FourCC("Yvi2"), kYV12 | kInterlaced},
    {FourCC("Yv1f"), kYV12 | kFullRange},
    {FourCC("Yvif"), kYV12 | kFullRange | kInterlaced},
    {FourCC("Yv17"), kYV12 | kPMRec709},
    {FourCC("Yvi7"), kYV12 | kPMRec709 | kInterlaced},

    {FourCC("dvn2"), kPMFormatDV525},
    {FourCC("dvp2"), kPMFormatDV625},
};

} // namespace

u32 SDKToBEPixelFormat(u32 hostFormat)
{
    // A value with b in its lowest byte, 0x61726762, becomes 0x62677261, which reads bgra from the
    // highest byte down.
    return __builtin_bswap32(hostFormat);
}

PMPixelFormat BEPixelFormatToPMPixelFormat(u32 format)
{
    // An unknown name gives 0, for which `LayoutOf` finds nothing, so the converter rejects it
    // without a check by the caller.
    return Tessaro::Lookup(kFormats, format).value_or(0);
}

} // namespace FW
