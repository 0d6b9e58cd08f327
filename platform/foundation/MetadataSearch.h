// Finding files by what they say of themselves.
#pragma once

#include "tessaro/Results.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

/// Texts by key.
class MetadataList {
public:
    void SetValue(std::u16string_view key, std::u16string value);
    /// A missing key answers `kWarnPropertyNotFound` and leaves `value` alone.
    Tessaro::VRESULT GetValue(std::u16string_view key, std::u16string& value) const;

private:
    std::map<std::u16string, std::u16string, std::less<>> mValues;
};

class FolderMetadataSearch {
public:
    /// Reads a file's metadata. A file for which it fails goes on with what the list holds by then.
    using Generator = std::function<Tessaro::VRESULT(const std::u16string& path, MetadataList& metadata)>;
    /// Answers 0 to have the file listed.
    using Filter = std::function<Tessaro::VRESULT(const std::u16string& path, const MetadataList& metadata)>;

    /// `extension` has no dot.
    FolderMetadataSearch(std::u16string_view folder, std::u16string_view extension, bool recursive,
                         Generator generator);

    /// Shows `filter` the files in the order of their paths. `kErrPathNotFound` when the folder is missing.
    Tessaro::VRESULT GetFileList(std::vector<std::u16string>& files, const Filter& filter) const;

private:
    std::u16string mFolder;
    std::u16string mExtension;
    bool mRecursive;
    Generator mGenerator;
};

} // namespace zel
