#include "bridge/PixelFormats.h"

#include "platform/framework/Application.h"
#include "tessaro/FourCCs.h"
#include "tessaro/MediaFormats.h"
#include "tessaro/host/HostTypes.h"
#include "tessaro/support/Lookup.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr std::pair<u32, u32> kHostFormatOfEngineFormat[] = {
    {kPixelDeepARGB, kHostPixelARGB},
    {kPixelARGB, kHostPixelARGB},
    {kPixelVUYA, kHostPixelVUYA},
};

constexpr u32 kTallestStandardDefinition = 576;

constexpr u32 kEndOfFormats = 0;
constexpr u32 kDeepVUYA709 = HostPixelFormat("vUYa");
constexpr u32 kVUYA709 = HostPixelFormat("VUYA");

constexpr u32 kYUVFormats[] = {
    HostPixelFormat("uyvy"), HostPixelFormat("uyv7"), HostPixelFormat("yuy2"), HostPixelFormat("yuy3"),
    HostPixelFormat("v210"), HostPixelFormat("v211"), HostPixelFormat("yv12"), HostPixelFormat("yvi2"),
    HostPixelFormat("yv1f"), HostPixelFormat("yvif"), HostPixelFormat("yv17"), HostPixelFormat("yvi7"),
    HostPixelFormat("Yv12"), HostPixelFormat("Yvi2"), HostPixelFormat("Yv1f"), HostPixelFormat("Yvif"),
    HostPixelFormat("Yv17"), HostPixelFormat("Yvi7"),
};
constexpr u32 kDVFormats[] = {
    HostPixelFormat("dvn2"), HostPixelFormat("dvp2"), HostPixelFormat("dvn5"), HostPixelFormat("dvp5"),
    HostPixelFormat("dvn7"), HostPixelFormat("dvp7"), HostPixelFormat("dvn1"), HostPixelFormat("dvp1"),
};
constexpr u32 kDeepColorFormats[] = {HostPixelFormat("VUya"), HostPixelFormat("BGra"), HostPixelFormat("Vuya"),
                                     HostPixelFormat("Bgra")};
constexpr u32 k8BitFormats[] = {kHostPixelVUYA, kHostPixelBGRA};

bool IsDiscFormat(u32 fourCC)
{
    return IsOneOf(fourCC, kFourCCMPEG2, kFourCCMPEG2BluRay, kFourCCH264, kFourCCH264BluRay);
}

} // namespace

u32 HostPixelFormatForEngineFormat(u32 engineFormat)
{
    return Lookup(kHostFormatOfEngineFormat, engineFormat).value_or(kHostPixelBGRA);
}

PMPixelFormat ConvertPixelFormatFromHost(u32 hostFormat)
{
    return FW::BEPixelFormatToPMPixelFormat(FW::SDKToBEPixelFormat(hostFormat));
}

PMPixelFormat AdjustHighBitDepthFormat(PMPixelFormat format)
{
    return (format & ~kPM8Bit) | kPM16Bit;
}

PMPixelFormat ChooseConvertPixelFormat(u32 engineFormat, u32 fourCC, bool highBitDepth, u32 frameHeight)
{
    const PMPixelFormat format = ConvertPixelFormatFromHost(HostPixelFormatForEngineFormat(engineFormat));
    if (IsOneOf(fourCC, kFourCCFLVNative, kFourCCF4VNative) && highBitDepth && !STH::IsSerialApplication())
        return AdjustHighBitDepthFormat(format);
    if (format == kPMFormatVUYA601 && IsDiscFormat(fourCC) && frameHeight > kTallestStandardDefinition)
        return kPMFormatVUYA709;
    return format;
}

bool IsVUYATarget(PMPixelFormat format)
{
    return (format & (kPMYUV | kPMRec709 | kPMSubsampled)) == (kPMYUV | kPMRec709);
}

std::vector<u32> BuildRenderPixelFormatList(bool renderDeepColor, bool vuyaTarget)
{
    if (STH::IsSerialApplication())
        return {kEndOfFormats};

    std::vector<u32> list;
    const auto append = [&](const auto& group) { list.insert(list.end(), std::begin(group), std::end(group)); };
    if (vuyaTarget && renderDeepColor)
        list.push_back(kDeepVUYA709);
    if (vuyaTarget)
        list.push_back(kVUYA709);
    append(kYUVFormats);
    append(kDVFormats);
    if (renderDeepColor)
        append(kDeepColorFormats);
    append(k8BitFormats);
    list.push_back(kEndOfFormats);
    return list;
}

} // namespace ZELWrapper
