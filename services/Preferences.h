// The host service's preference entries: blobs that plug-ins keep in a file of the preferences folder.
// Each call reads the file afresh; of two that set at once, the later wins.
#pragma once

#include "tessaro/Results.h"

namespace Tessaro {

/// Creates the file if there is none. One that cannot be read is replaced, and the answer says why it could
/// not.
VRESULT SetKeyedPreferenceData(u32 key, const u8* data, u32 size);

/// Fails while there is no file. A key that was never set answers 0 and leaves `*size` alone.
VRESULT GetKeyedPreferenceData(u32 key, u8* data, u32* size);

/// The same, under a fixed key.
VRESULT SetPreferenceData(const u8* data, u32 size);
VRESULT GetPreferenceData(u8* data, u32* size);

} // namespace Tessaro
