// A debugging aid: the frames that a push pipeline receives, as BMP files in the temporary folder.
#pragma once

#include "engine/PushedMedia.h"
#include "engine/StreamFormats.h"

#include <string>

namespace Tessaro {

/// Whether the host's debug switch "zel.pipeline.dumpframes" is on.
bool IsFrameDumpOn();

/// Writes "zel/pipeline-frames/<time>.bmp" in the temporary folder. A frame that cannot be written, for
/// whatever reason, is skipped.
void DumpFrame(const PushedMedia& frame, const VideoStreamFormat& format);

/// Decimal; a time in 100-nanosecond units is given in milliseconds. Empty for an unknown kind.
std::u16string FormatTimeCodeForFileName(const TessTimeCode& time);

} // namespace Tessaro
