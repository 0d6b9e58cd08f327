#pragma once

#include "tessaro/Results.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Tessaro {

class CWriteStream;

/// Blobs by key, kept in one file: a header, a directory in the order of the keys, then the blobs.
/// One thread uses the object at a time.
class CCacheFile {
public:
    /// Replaces all entries. A foreign file answers `kErrProfileInvalid`; one that is cut short or damaged
    /// answers `kErrFileRead`. Every entry that is whole is still loaded: a record whose blob lies outside the
    /// file is dropped and those after it are read, while a directory that is cut short keeps those before.
    VRESULT Load(std::u16string_view path);

    /// A failure leaves the file that was there as it was.
    VRESULT Save(std::u16string_view path) const;

    /// With null `data` the entry has a size but no blob.
    void Set(u32 key, const u8* data, u32 size);

    /// Sets `size` to the entry's size, and copies the blob if there is one, `data` is given and `size` said
    /// that it has room for it. A missing key changes nothing.
    void Get(u32 key, u8* data, u32& size) const;

    void Clear() { mEntries.clear(); }

private:
    struct Entry {
        u32 size = 0;
        std::optional<std::vector<u8>> blob;
    };

    void WriteDirectory(CWriteStream& stream) const;
    void WriteBlobs(CWriteStream& stream) const;

    std::map<u32, Entry> mEntries;
};

} // namespace Tessaro
