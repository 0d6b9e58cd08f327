#include "engine/FormatNames.h"

#include "tessaro/FourCCs.h"
#include "tessaro/PropertyIds.h"
#include "tessaro/TypedProperties.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/SizeQuery.h"

#include <limits>

namespace Tessaro {
namespace {

using NamedCode = std::pair<u32, std::u16string_view>;
using Rename = std::pair<std::u16string_view, std::u16string_view>;

constexpr NamedCode kStandardFormats[] = {
    {kFourCCMPEG2, u"MPEG2"},
    {kFourCCDVD, u"MPEG2-DVD"},
    {kFourCCMPEG2BluRay, u"MPEG2 Blu-ray"},
    {kFourCCMPEG4, u"MPEG4"},
    {kFourCCH264, u"H.264"},
    {kFourCCH264BluRay, u"H.264 Blu-ray"},
    {kFourCCWindowsMedia, u"Windows Media"},
    {kFourCCRealMedia, u"RealMedia"},
    {kFourCCQuickTime, u"QuickTime"},
    {kFourCCAVI, u"Microsoft AVI"},
    {kFourCCDVAVI, u"Microsoft DV AVI"},
};

constexpr NamedCode kFLVFormats[] = {
    {kFourCCF4VNative, u"F4V"},
    {kFourCCFLV, u"Brightwave Glint Video (FLV)"},
    {kFourCCFLVNative, u"FLV"},
};

constexpr std::u16string_view kLegacyMPEGFormat = u"MPEG";

/// By the selected text of `kPropMPEGVideoType`.
constexpr Rename kLegacyMPEGKinds[] = {
    {u"MPEG-1 Video", u"MPEG1"},
    {u"VCD Compatible MPEG-1 Video", u"MPEG1-VCD"},
    {u"MPEG-2 Video", u"MPEG2"},
    {u"SVCD Compatible MPEG-2 Video", u"MPEG2-SVCD"},
    {u"DVD compatible MPEG-2 video", u"MPEG2-DVD"},
};

/// By a part of the earlier name, which went on with a version.
constexpr Rename kRenamedFormats[] = {
    {u"Torvik Glint Video", u"FLV | F4V (H.264)"},
    {u"QuickTime ", u"Reviewlet QuickTime"},
    {u"Windows Media ", u"Reviewlet Windows Media"},
};

constexpr NamedCode kSampleSizeTexts[] = {
    {kSampleInt8, u"8Int"},   {kSampleSignedInt8, u"8Int"}, {kSampleInt16, u"16Int"},
    {kSampleInt24, u"24Int"}, {kSampleInt32, u"32Int"},     {kSampleFloat32, u"32Float"},
};

constexpr NamedCode kChannelLayoutTexts[] = {
    {kChannelsStereo, u"Stereo"},
    {kChannelsMono, u"Mono"},
    {kChannels51, u"5.1"},
    {kChannels71, u"7.1"},
};

constexpr std::u16string_view kOtherText = u"Other";

/// Empty when the preset has no such enumeration.
std::u16string LegacyMPEGKind(IVPresetFileParser& preset)
{
    const auto settings = FetchOrThrow(&preset, &IVPresetFileParser::GetCodecProperties, kVideoStream);
    if (!settings)
        return {};
    const auto kind = FetchOrThrow(settings, &IVPropertyVault::GetPropertyByID, kPropMPEGVideoType);
    if (!kind || ValueOrThrow(kind, &IVProperty::GetPropertyDataType) != VDataType_ENUM)
        return {};
    return TextOrThrow(QueryOrThrow<IVEnumProperty>(kind), &IVEnumProperty::GetCurSelString);
}

} // namespace

u32 GetFourCCFromFormatName(const char* utf8Name)
{
    const std::u16string name = StringUtils::VUTF8ToUTF16(TextOrEmpty(utf8Name));
    if (const auto fourCC = ReverseLookup(kStandardFormats, name))
        return *fourCC;
    const f64 number = StringUtils::VUTF16ToNumber(name);
    const bool fits = number >= std::numeric_limits<i32>::min() && number <= std::numeric_limits<u32>::max();
    return fits ? static_cast<u32>(static_cast<i64>(number)) : 0;
}

std::u16string StandardFormatNameOf(IVWriter& writer, u32 fileType)
{
    if (const auto name = Lookup(kStandardFormats, ValueOrThrow(&writer, &IVWriter::GetFourCC, fileType)))
        return std::u16string(*name);
    return TextOrThrow(&writer, &IVWriter::GetFileTypeName, fileType);
}

std::optional<std::u16string> ExtendedFormatNameOf(IVWriter& writer, u32 fileType)
{
    const u32 fourCC = ValueOr(0, &writer, &IVWriter::GetFourCC, fileType);
    if (const auto name = Lookup(kStandardFormats, fourCC))
        return std::u16string(*name);
    if (const auto name = Lookup(kFLVFormats, fourCC))
        return std::u16string(*name);
    return TextIfGiven(&writer, &IVWriter::GetFileTypeName, fileType);
}

std::optional<u32> FourCCOfExtendedFormatName(std::u16string_view name)
{
    if (const auto fourCC = ReverseLookup(kStandardFormats, name))
        return fourCC;
    return ReverseLookup(kFLVFormats, name);
}

std::u16string GetPresetFormatName(IVPresetFileParser& preset)
{
    std::u16string name = TextOrThrow(&preset, &IVPresetFileParser::GetFormatName);
    if (name == kLegacyMPEGFormat)
        name = Lookup(kLegacyMPEGKinds, LegacyMPEGKind(preset)).value_or(u"");
    return name;
}

std::u16string_view CurrentFormatName(std::u16string_view name)
{
    for (const auto& [part, current] : kRenamedFormats) {
        if (StringUtils::Contains(name, part))
            return current;
    }
    return name;
}

std::u16string_view FieldOrderToText(u32 fieldFlags)
{
    if (!(fieldFlags & kFieldsInterlaced))
        return u"Progressive";
    return fieldFlags & kFieldsUpperFirst ? u"Upper" : u"Lower";
}

std::u16string_view SampleSizeToText(u32 sampleSize)
{
    return Lookup(kSampleSizeTexts, sampleSize).value_or(kOtherText);
}

std::u16string_view ChannelLayoutToText(u32 channelMask)
{
    return Lookup(kChannelLayoutTexts, channelMask).value_or(kOtherText);
}

} // namespace Tessaro
