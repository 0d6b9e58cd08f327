#pragma once

namespace Tessaro {

/// Wipes the codec caches of every language and cache key, so that the next start scans.
void ClearCodecCache();

} // namespace Tessaro
