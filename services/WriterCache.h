// The registry's copy of what the last scan of the writer folder found.
#pragma once

#include "services/PluginFolder.h"
#include "services/WriterRecord.h"

namespace Tessaro {

/// Exactly what was written, or nothing when the cache is stale.
std::optional<std::vector<VWriterRecord>> ReadWriterCache(const PluginFolder& folder);

/// Writes nothing when a name or an extension holds a comma.
void WriteWriterCache(const PluginFolder& folder, const std::vector<VWriterRecord>& writers);

/// Wipes the writer caches of every language and cache key, so that the next start scans.
void ClearWriterCache();

} // namespace Tessaro
