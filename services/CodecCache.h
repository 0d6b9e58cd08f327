// The registry's copy of what the last scan of the codec folder found.
#pragma once

#include "services/CodecRecord.h"
#include "services/PluginFolder.h"

namespace Tessaro {

/// Exactly what was written, or nothing when the cache is stale.
std::optional<std::vector<VCodecRecord>> ReadCodecCache(const PluginFolder& folder);

/// Writes nothing when a format name holds a comma.
void WriteCodecCache(const PluginFolder& folder, const std::vector<VCodecRecord>& codecs);

/// Wipes the codec caches of every language and cache key, so that the next start scans.
void ClearCodecCache();

} // namespace Tessaro
