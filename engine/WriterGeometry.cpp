#include "engine/WriterGeometry.h"

#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/PropertyIds.h"
#include "tessaro/TypedProperties.h"
#include "tessaro/support/Lookup.h"

#include <span>
#include <utility>
#include <vector>

namespace Tessaro {

namespace {

using AspectById = std::pair<u32, Ratio>;
using Vaults = std::vector<VInterfacePtr<IVPropertyVault>>;

constexpr Ratio kSquare{1, 1};
constexpr Ratio kNTSCStandard{10, 11};
constexpr Ratio kNTSCWide{40, 33};
constexpr Ratio kPALStandard{768, 702};
constexpr Ratio kPALWide{1024, 702};

constexpr FrameSize kNTSCSize{720, 480};
constexpr FrameSize kPALSize{720, 576};

constexpr AspectById kWindowsMediaAspects[] = {
    {0, kSquare}, {1, {9, 10}},     {2, {12, 10}},     {3, {1067, 1000}}, {4, {1422, 1000}},
    {5, {2, 1}},  {6, {948, 1000}}, {7, {1896, 1000}}, {9, {1333, 1000}},
};

constexpr AspectById kMPEG1Aspects[] = {
    {1, kSquare},         {2, {10000, 6735}},  {3, kPALWide},        {4, {10000, 7615}},   {5, {10000, 8055}},
    {6, kNTSCWide},       {7, {10000, 8935}},  {8, kPALStandard},    {9, {10000, 9815}},   {10, {10000, 10255}},
    {11, {10000, 10695}}, {12, kNTSCStandard}, {13, {10000, 11575}}, {14, {10000, 12015}},
};

constexpr AspectById kCommonAspects[] = {
    {1, kSquare}, {2, {9, 10}},     {3, {12, 10}},     {4, {1067, 1000}}, {5, {1422, 1000}},
    {6, {2, 1}},  {7, {948, 1000}}, {8, {1896, 1000}}, {9, {4, 3}},
};

// The aspect codes of MPEG-2 and its successors name the shape of the picture, not that of a pixel.
constexpr u32 kSquarePixels = 1;
constexpr u32 kStandardPicture = 2;
constexpr u32 kWidePicture = 3;
constexpr u32 kCinemaPicture = 4;

template <class Interface>
VInterfacePtr<Interface> PropertyOf(IVPropertyVault* vault, u32 id)
{
    return Query<Interface>(Fetch(vault, &IVPropertyVault::GetPropertyByID, id));
}

std::optional<FrameSize> SizeIn(IVPropertyVault* vault)
{
    const auto width = PropertyOf<IVLongProperty>(vault, kPropVideoWidth);
    const auto height = PropertyOf<IVLongProperty>(vault, kPropVideoHeight);
    if (!width || !height)
        return std::nullopt;
    return FrameSize{static_cast<u32>(ValueOr(0, width, &IVLongProperty::GetCurValue)),
                     static_cast<u32>(ValueOr(0, height, &IVLongProperty::GetCurValue))};
}

/// Nothing when the vault has no such enumeration.
std::optional<u32> AspectCodeIn(IVPropertyVault* vault)
{
    const auto property = PropertyOf<IVEnumProperty>(vault, kPropVideoAspect);
    return property ? std::optional(ValueOr(0, property, &IVEnumProperty::GetCurSelId)) : std::nullopt;
}

std::optional<Ratio> SelectedRatio(IVPropertyVault* vault, u32 propertyId, std::span<const AspectById> aspects)
{
    const auto property = PropertyOf<IVRatioProperty>(vault, propertyId);
    u32 id = 0;
    if (!property || property->GetCurSelId(&id) != kOK)
        return std::nullopt;
    if (id != kCustomRatioId)
        return Lookup(aspects, id);
    Ratio custom;
    if (property->GetCustomRatio(&custom.numerator, &custom.denominator) != kOK)
        return std::nullopt;
    return custom;
}

/// The pixel that makes a frame of `size` look like `picture`. The terms are not reduced.
std::optional<Ratio> PixelOfPicture(Ratio picture, FrameSize size)
{
    const u64 numerator = u64{picture.numerator} * size.height;
    const u64 denominator = u64{picture.denominator} * size.width;
    if (!std::in_range<u32>(numerator) || !std::in_range<u32>(denominator))
        return std::nullopt;
    return Ratio{static_cast<u32>(numerator), static_cast<u32>(denominator)};
}

/// Standard-definition frames are a little wider than their picture, so their pixels have shapes of their own.
std::optional<Ratio> PixelOfPictureCode(std::optional<u32> code, FrameSize size)
{
    if (code == kSquarePixels)
        return kSquare;
    if (code == kStandardPicture)
        return size == kNTSCSize  ? kNTSCStandard
               : size == kPALSize ? kPALStandard
                                  : PixelOfPicture({4, 3}, size);
    if (code == kWidePicture)
        return size == kNTSCSize ? kNTSCWide : size == kPALSize ? kPALWide : PixelOfPicture({16, 9}, size);
    return std::nullopt;
}

std::optional<Ratio> MPEG2PixelAspect(IVPropertyVault* vault, FrameSize size)
{
    const auto code = AspectCodeIn(vault);
    return code == kCinemaPicture ? PixelOfPicture({221, 100}, size) : PixelOfPictureCode(code, size);
}

std::optional<Ratio> FLVPixelAspect(IVPropertyVault* vault, FrameSize size)
{
    if (const auto code = AspectCodeIn(vault))
        return IsOneOf(code, kStandardPicture, kWidePicture) ? PixelOfPictureCode(code, size) : kSquare;
    const FrameSize own = SizeIn(vault).value_or(FrameSize{});
    return own.width != 0 && own.height != 0 ? std::optional(kSquare) : std::nullopt;
}

std::optional<Ratio> StoredPixelAspect(IVPropertyVault* vault, FrameSize size, u32 fourCC)
{
    switch (fourCC) {
    case kFourCCWindowsMedia:
        return SelectedRatio(vault, kPropVideoAspect, kWindowsMediaAspects);
    case kFourCCMPEG1:
    case kFourCCVCD:
        return Lookup(kMPEG1Aspects, AspectCodeIn(vault));
    case kFourCCMPEG2:
    case kFourCCSVCD:
    case kFourCCDVD:
    case kFourCCMPEG2BluRay:
    case kFourCCH264:
    case kFourCCH264BluRay:
        return MPEG2PixelAspect(vault, size);
    case kFourCCMPEG4:
        return PixelOfPictureCode(AspectCodeIn(vault), size);
    case kFourCCFLVNative:
    case kFourCCF4VNative:
        return FLVPixelAspect(vault, size);
    case kFourCCRealMedia:
    case kFourCCReviewletWindowsMedia:
    case kFourCCReviewletQuickTime:
        return kSquare;
    default:
        return SelectedRatio(vault, kPropPixelAspectRatio, kCommonAspects);
    }
}

/// The group's own settings, then its video codec's. None when the writer has no such group.
Vaults GroupVaults(IVWriter& writer, u32 groupIndex)
{
    const auto parameters = ParametersOf(writer);
    if (groupIndex >= ValueOr(0, parameters, &IVWriterParameters::GetGroupCount))
        return {};
    const auto group = Fetch(parameters, &IVWriterParameters::GetGroup, groupIndex);
    const auto codec = Fetch(group, &IVWriterGroup::GetCodec, kVideoStream);
    return {Fetch(group, &IVWriterGroup::GetTargetProperties), Fetch(codec, &IVWriterCodec::GetProperties)};
}

Vaults StreamVaults(IVWriter& writer)
{
    return {MediaVaultOf(writer, kVideoStream), CodecVaultOf(writer, kVideoStream)};
}

/// The first answer that `read` finds in one of the vaults that exist.
template <class Reader>
auto FirstIn(const Vaults& vaults, Reader read) -> decltype(read(nullptr))
{
    for (const auto& vault : vaults) {
        if (auto found = vault ? read(vault.get()) : std::nullopt)
            return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<FrameSize> ReadWriterSourceSize(IVWriter& writer, u32 groupIndex)
{
    const auto size = FirstIn(GroupVaults(writer, groupIndex), SizeIn);
    return size ? size : FirstIn(StreamVaults(writer), SizeIn);
}

std::optional<Ratio> ComputeWriterPixelAspectRatio(IVWriter& writer, u32 groupIndex, FrameSize size)
{
    const u32 fourCC = SelectedFourCC(writer);
    const Vaults group = GroupVaults(writer, groupIndex);
    return FirstIn(group.empty() ? StreamVaults(writer) : group,
                   [&](IVPropertyVault* vault) { return PixelAspectRatioForFormat(vault, size, fourCC); });
}

std::optional<Ratio> PixelAspectRatioForFormat(IVPropertyVault* vault, FrameSize size, u32 fourCC)
{
    const auto aspect = StoredPixelAspect(vault, size, fourCC);
    return aspect && aspect->numerator != 0 && aspect->denominator != 0 ? aspect : std::nullopt;
}

} // namespace Tessaro
