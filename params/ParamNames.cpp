/*
 * Translates between engine property ids and the host's parameter identifiers, using one table for
 * both directions. An id outside the table travels as decimal text and is parsed back from it.
 */
#include "params/ParamNames.h"

#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/Lookup.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

// Each name and each constant stands in one row, which keeps both directions unambiguous. Adding a
// row for an id that went by its number so far changes the identifier under which new trees carry
// it.
constexpr std::pair<std::u16string_view, u32> kParamNameIdTable[] = {
    {u"TRVKVideoWidth", kPropVideoWidth},
    {u"TRVKVideoHeight", kPropVideoHeight},
    {u"TRVKVideoAspect", kPropVideoAspect},
    {u"TRVKVideoFPS", kPropVideoFrameRate},
    {u"TRVKAudioRatePerSecond", kPropAudioSampleRate},
    {u"TRVKAudioNumChannels", kPropAudioChannels},
    {u"TRVKAudioQuality", kPropAudioQuality},
    {u"TRVKAudio_Endianness", kPropAudioEndianness},
    {u"TRVKAudioEncodingPasses", kPropAudioPasses},
    {u"TRVKAudioBitrate", kPropAudioBitrate},
    {u"TRVKVideoEncodingPasses", kPropVideoPasses},
    {u"TRVKVideoVBR", kPropVideoVBR},
    {u"TRVKVideoQuality", kPropVideoQuality},
    {u"TRVKMPEGCodecBroadcastStandard", kPropBroadcastStandard},
    {u"TRVKVMCMux_Type", kPropMuxType},
    {u"TRVKVMC_Video_N", kPropGOPLength},
    {u"TRVKVMC_Video_M", kPropGOPAnchorDistance},
    {u"TRVKVMC_AutoGOPPlacement", kPropAutoGOPPlacement},
    {u"TRVKVideoMaxBitRate", kPropVideoMaxBitrate},
    {u"TRVKVideoAvgBitRate", kPropVideoAverageBitrate},
    {u"TRVKVideoMinBitRate", kPropVideoMinBitrate},
    {u"TRVKVideoBitRate", kPropVideoBitrate},
    {u"TRVKVMC_AudioLayer", kPropAudioLayer},
    {u"TRVKVideoFieldType", kPropVideoFieldType},
};

} // namespace

std::u16string PropertyIdToParamName(u32 id)
{
    const auto name = ReverseLookup(kParamNameIdTable, id);
    return name ? std::u16string(*name) : StringUtils::ToDecimal(id);
}

u32 ParamNameToPropertyId(std::u16string_view identifier)
{
    const auto id = Lookup(kParamNameIdTable, identifier);
    // The table is tried first. `1234` is not in it and gives 1234; `TRVKVideoBitDepth` is not in
    // it either and starts with no digit, so it gives 0.
    return id ? *id : StringUtils::LeadingUnsigned(identifier).value_or(0);
}

} // namespace ZELWrapper
