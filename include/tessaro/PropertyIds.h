// Property ids that mean the same in every writer, and the identifiers under which hosts know them.
//
// The host sees each property of a writer as a parameter. The ids below that have a name beside them are known
// to the host by that name ("TRVKVideoWidth"), which hosts store in their projects and `sample-host --set`
// takes. Every other id, a writer's own included, is known by its decimal text ("6500"); and a setting of a
// writer's own that takes one of the named ids is known by that name.
//
// A writer's settings of its own may take any id that is not listed here, except 0, which is what a host
// parameter's identifier comes to when it is no name below and does not begin with a decimal of 32 bits, which
// would be its id ("12 px" is 12). The ids listed here, named or not, mean to the library what they say, and
// are for those settings only. Give each setting an id of its own across all the writer's vaults: a host's edit
// reaches the first property of that id, looked for in the group's targets, the video codec's, the audio
// codec's, the video and the audio stream's, the multiplexer's and then the writer's own vault.
#pragma once

#include "tessaro/Types.h"

namespace Tessaro {

constexpr u32 kPropVideoWidth = 1;           ///< "TRVKVideoWidth"
constexpr u32 kPropVideoHeight = 2;          ///< "TRVKVideoHeight"
constexpr u32 kPropVideoFrameRate = 3;       ///< "TRVKVideoFPS"
constexpr u32 kPropVideoQuality = 5;         ///< "TRVKVideoQuality"
constexpr u32 kPropVideoAspect = 8;          ///< "TRVKVideoAspect"
constexpr u32 kPropVideoMaxBitrate = 9;      ///< "TRVKVideoMaxBitRate"
constexpr u32 kPropVideoAverageBitrate = 10; ///< "TRVKVideoAvgBitRate"
constexpr u32 kPropVideoMinBitrate = 11;     ///< "TRVKVideoMinBitRate"
constexpr u32 kPropAudioChannels = 12;       ///< "TRVKAudioNumChannels"
constexpr u32 kPropAudioSampleRate = 14;     ///< "TRVKAudioRatePerSecond"
constexpr u32 kPropAudioPasses = 22;         ///< "TRVKAudioEncodingPasses"
constexpr u32 kPropAudioBitrate = 25;        ///< "TRVKAudioBitrate"
constexpr u32 kPropVideoPasses = 27;         ///< "TRVKVideoEncodingPasses"
constexpr u32 kPropVideoBitrate = 30;        ///< "TRVKVideoBitRate"
constexpr u32 kPropBroadcastStandard = 32;   ///< "TRVKMPEGCodecBroadcastStandard"
constexpr u32 kPropAudioCodecGroup = 35;     ///< The group that receives the audio codec popup.
constexpr u32 kPropVideoCodecGroup = 37;     ///< The group that receives the video codec popup.
constexpr u32 kPropVideoFieldType = 85;      ///< "TRVKVideoFieldType"
constexpr u32 kPropVideoVBR = 86;            ///< "TRVKVideoVBR"
constexpr u32 kPropDisplayFormat = 92;
constexpr u32 kPropAudioLayer = 202; ///< "TRVKVMC_AudioLayer"
constexpr u32 kPropMuxType = 250;    ///< "TRVKVMCMux_Type"
constexpr u32 kPropMPEGVideoType = 406;
constexpr u32 kPropGOPLength = 410;         ///< "TRVKVMC_Video_N"
constexpr u32 kPropGOPAnchorDistance = 411; ///< "TRVKVMC_Video_M"
constexpr u32 kPropAutoGOPPlacement = 476;  ///< "TRVKVMC_AutoGOPPlacement"
constexpr u32 kPropCodecAutomaticSetting = 480;
constexpr u32 kPropAudioEndianness = 1500; ///< "TRVKAudio_Endianness"
constexpr u32 kPropPixelAspectRatio = 3003;
constexpr u32 kPropVideoAlpha = 6500;   ///< Its presence offers a bit depth of 32.
constexpr u32 kPropAudioQuality = 6601; ///< "TRVKAudioQuality"

} // namespace Tessaro
