#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

/// A folder of plug-ins at one start of the engine: how it stood then, and what the black lists keep out of its
/// scan.
class PluginFolder {
public:
    using Texts = std::vector<std::u16string>;

    /// Takes the stamp now, so that a library which arrives during the scan is found by the next start.
    explicit PluginFolder(std::u16string path);

    const std::u16string& Path() const { return mPath; }

    /// The modification times of the folder and of all below it. Empty when there is no such folder, and
    /// nothing when it cannot be examined.
    const std::optional<std::u16string>& Stamp() const { return mStamp; }

    /// The paths of the libraries with that ending which are not black-listed.
    Texts AdmitLibraries(std::u16string_view extension);
    /// False for a black-listed name.
    bool AdmitFormat(const std::u16string& name);

    /// Whether `path` lies in the folder or below it, once "." and ".." are taken for what they mean.
    bool Holds(std::u16string_view path) const;

    const Texts& ExcludedLibraries() const { return mExcludedLibraries; }
    const Texts& ExcludedFormats() const { return mExcludedFormats; }

private:
    std::u16string mPath;
    std::optional<std::u16string> mStamp;
    Texts mExcludedLibraries;
    Texts mExcludedFormats;
};

} // namespace Tessaro
