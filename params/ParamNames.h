// The identifiers and tags of the host's parameters. Hosts store them with their projects, so none may change.
#pragma once

#include "tessaro/MediaFormats.h"
#include "tessaro/PropertyIds.h"

#include <string>
#include <string_view>

namespace ZELWrapper {

/// A well-known property's name; for any other, its id in decimal.
std::u16string PropertyIdToParamName(u32 id);
/// 0 for an identifier that is no such name and does not start with a number.
u32 ParamNameToPropertyId(std::u16string_view identifier);

// Nodes that have no engine property behind them.
constexpr std::u16string_view kMuxerTab = u"TRVKAudienceTabGroup";
constexpr std::u16string_view kRenderDeepColorParam = u"TRVKRenderDeepColor";
constexpr std::u16string_view kBitDepthParam = u"TRVKVideoBitDepth";

// A parameter's tag names the vault that its property came from.
constexpr std::u16string_view kWriterVaultTag = u"writerProps";
constexpr std::u16string_view kMuxerVaultTag = u"muxerProps";
constexpr std::u16string_view kTargetVaultTag = u"targetProps";

// Its type tag names the kind of list that the property is.
constexpr std::u16string_view kEnumTypeTag = u"enum";
constexpr std::u16string_view kEnumLongTypeTag = u"enumLong";
constexpr std::u16string_view kExEnumTypeTag = u"exEnum";

/// All that differs between the video tab and the audio tab.
struct StreamNames {
    u32 kind;
    std::u16string_view tab;
    std::string_view tabTitleKey;
    std::u16string_view mediaVaultTag;
    std::u16string_view codecVaultTag;
    u32 codecGroupID;
    std::u16string_view codecPopup;
    std::string_view codecPopupDescriptionKey;
    std::u16string_view settingsButton;
};

inline constexpr StreamNames kVideoNames = {
    .kind = Tessaro::kVideoStream,
    .tab = u"TRVKVideoTabGroup",
    .tabTitleKey = "$$$/Kinetra/ZELWrapper/Video=Video",
    .mediaVaultTag = u"videoMediaProps",
    .codecVaultTag = u"videoCodecProps",
    .codecGroupID = Tessaro::kPropVideoCodecGroup,
    .codecPopup = u"TRVKVideoCodec",
    .codecPopupDescriptionKey =
        "$$$/Kinetra/ZELWrapper/VideoCodecDesc=The codec used to encode the video stream.",
    .settingsButton = u"TRVKVideoCodecPrefsButton",
};

inline constexpr StreamNames kAudioNames = {
    .kind = Tessaro::kAudioStream,
    .tab = u"TRVKAudioTabGroup",
    .tabTitleKey = "$$$/Kinetra/ZELWrapper/Audio=Audio",
    .mediaVaultTag = u"audioMediaProps",
    .codecVaultTag = u"AudioCodecProps",
    .codecGroupID = Tessaro::kPropAudioCodecGroup,
    .codecPopup = u"TRVKAudioCodec",
    .codecPopupDescriptionKey =
        "$$$/Kinetra/ZELWrapper/AudioCodecDesc=The codec used to encode the audio stream.",
    .settingsButton = u"TRVKAudioCodecPrefsButton",
};

/// The stream whose `field` is `value`, or null: `StreamWith(&StreamNames::codecPopup, identifier)`.
template <class Field, class Value>
constexpr const StreamNames* StreamWith(Field StreamNames::*field, const Value& value)
{
    for (const StreamNames* stream : {&kVideoNames, &kAudioNames}) {
        if (stream->*field == value)
            return stream;
    }
    return nullptr;
}

} // namespace ZELWrapper
