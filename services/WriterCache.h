#pragma once

namespace Tessaro {

/// Wipes the writer caches of every language and cache key, so that the next start scans.
void ClearWriterCache();

} // namespace Tessaro
