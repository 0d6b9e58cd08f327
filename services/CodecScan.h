#pragma once

#include "services/CodecRecord.h"
#include "services/PluginFolder.h"
#include "tessaro/ServicesManager.h"

#include <functional>

namespace Tessaro {

constexpr std::u16string_view kCodecExtension = u".vca";

/// Loads each of the folder's codec libraries, asks it for its formats, calls `beforeUnload` and unloads it
/// again. A library that cannot be used, or is left without a format, gives no record. One that throws
/// ends the scan with a `ZELVRException`.
std::vector<VCodecRecord> ScanCodecs(PluginFolder& folder, IVServicesManager& services,
                                     const std::function<void()>& beforeUnload);

} // namespace Tessaro
