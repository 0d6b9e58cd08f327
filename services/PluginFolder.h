#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

/// A folder of plug-ins at one start of the engine, whose libraries end in one way (".vwr"): how it stood then,
/// and what the black lists keep out of its scan.
class PluginFolder {
public:
    using Texts = std::vector<std::u16string>;

    /// Takes the stamp, and notes the libraries as they are now.
    PluginFolder(std::u16string path, std::u16string_view libraryExtension);

    const std::u16string& Path() const { return mPath; }

    /// The modification times of the folder and of all below it. Empty when there is no such folder, and
    /// nothing when it cannot be examined.
    const std::optional<std::u16string>& Stamp() const { return mStamp; }

    /// The stamp to keep with what a scan found, taken once the scan is over, so that what the libraries write
    /// into their folder as they load does not make the next start scan again. Nothing when a library came,
    /// went or changed since this object was made, up to the moment the stamp was taken: the scan may have
    /// missed it. One that comes later lies outside the stamp.
    std::optional<std::u16string> StampAfterScan() const;

    /// The paths of the libraries which are not black-listed.
    Texts AdmitLibraries();
    /// False for a black-listed name.
    bool AdmitFormat(const std::u16string& name);

    /// Whether `path` is, as written, one of the libraries that the folder held when this object was made. A
    /// scan finds no other, so a cached record of any other library was not written by one.
    bool Listed(std::u16string_view path) const;

    /// What the black lists kept out, each once.
    const Texts& ExcludedLibraries() const { return mExcludedLibraries; }
    const Texts& ExcludedFormats() const { return mExcludedFormats; }

private:
    /// The libraries, and their paths and times in one text, so that one which takes the place of another is
    /// noticed too.
    struct Libraries {
        Texts paths;
        std::u16string stamp;
    };

    std::optional<Libraries> ListLibraries() const;

    std::u16string mPath;
    std::u16string mLibraryExtension;
    std::optional<std::u16string> mStamp;
    std::optional<Libraries> mLibraries;
    Texts mExcludedLibraries;
    Texts mExcludedFormats;
};

} // namespace Tessaro
