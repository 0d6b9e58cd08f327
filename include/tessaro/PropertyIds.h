// Property ids that mean the same in every writer.
#pragma once

#include "tessaro/Types.h"

namespace Tessaro {

constexpr u32 kPropVideoWidth = 1;
constexpr u32 kPropVideoHeight = 2;
constexpr u32 kPropVideoFrameRate = 3;
constexpr u32 kPropVideoQuality = 5;
constexpr u32 kPropVideoAspect = 8;
constexpr u32 kPropVideoMaxBitrate = 9;
constexpr u32 kPropVideoAverageBitrate = 10;
constexpr u32 kPropVideoMinBitrate = 11;
constexpr u32 kPropAudioChannels = 12;
constexpr u32 kPropAudioSampleRate = 14;
constexpr u32 kPropAudioPasses = 22;
constexpr u32 kPropAudioBitrate = 25;
constexpr u32 kPropVideoPasses = 27;
constexpr u32 kPropVideoBitrate = 30;
constexpr u32 kPropBroadcastStandard = 32;
constexpr u32 kPropAudioCodecGroup = 35; ///< The group that receives the audio codec popup.
constexpr u32 kPropVideoCodecGroup = 37; ///< The group that receives the video codec popup.
constexpr u32 kPropVideoFieldType = 85;
constexpr u32 kPropVideoVBR = 86;
constexpr u32 kPropDisplayFormat = 92;
constexpr u32 kPropAudioLayer = 202;
constexpr u32 kPropMuxType = 250;
constexpr u32 kPropMPEGVideoType = 406;
constexpr u32 kPropGOPLength = 410;
constexpr u32 kPropGOPAnchorDistance = 411;
constexpr u32 kPropAutoGOPPlacement = 476;
constexpr u32 kPropCodecAutomaticSetting = 480;
constexpr u32 kPropAudioEndianness = 1500;
constexpr u32 kPropPixelAspectRatio = 3003;
constexpr u32 kPropVideoAlpha = 6500; ///< Its presence offers a bit depth of 32.
constexpr u32 kPropAudioQuality = 6601;

} // namespace Tessaro
