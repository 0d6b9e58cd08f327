// From the pixel format that the writer asks for to those that the converter writes and the host renders.
#pragma once

#include "platform/pixels/PixelConverter.h"

#include <vector>

namespace ZELWrapper {

u32 HostPixelFormatForEngineFormat(u32 engineFormat);
PMPixelFormat ConvertPixelFormatFromHost(u32 hostFormat);
PMPixelFormat AdjustHighBitDepthFormat(PMPixelFormat format);

/// The format of the frames pushed to a writer of that FourCC.
PMPixelFormat ChooseConvertPixelFormat(u32 engineFormat, u32 fourCC, bool highBitDepth, u32 frameHeight);

/// Whether `format` is unsubsampled Rec. 709 YUV, which the host can render directly.
bool IsVUYATarget(PMPixelFormat format);

/// The host pixel formats that a render may come in, best first and ended by 0.
std::vector<u32> BuildRenderPixelFormatList(bool renderDeepColor, bool vuyaTarget);

} // namespace ZELWrapper
