// The host service's preference entries: blobs that plug-ins keep in a file of the preferences folder.
// Each call reads the file afresh. Sets of one file, from any thread of any process and by any link to it,
// follow one another through a lock file beside it (its name and ".lock", or a shortened name with a hash where
// that would be too long), so that none loses what another set.
#pragma once

#include "tessaro/Results.h"

namespace Tessaro {

/// Creates the file if there is none. A foreign file is replaced, and a damaged one keeps every entry that is
/// whole; the answer then says what was wrong with it. A file that cannot be opened or read is left as it
/// is, and the answer says why; so is a pipe, a socket, a device or a folder in its place, at once.
VRESULT SetKeyedPreferenceData(u32 key, const u8* data, u32 size);

/// Fails while there is no file, or something other than a file is in its place. A key that was never set
/// answers 0 and leaves `*size` alone. Otherwise `*size` becomes the blob's size, and the blob is copied only
/// when `data` is given and `*size` said that it fits.
VRESULT GetKeyedPreferenceData(u32 key, u8* data, u32* size);

/// The same, under a fixed key.
VRESULT SetPreferenceData(const u8* data, u32 size);
VRESULT GetPreferenceData(u8* data, u32* size);

} // namespace Tessaro
