#pragma once

#include "services/LoadedLibraries.h"
#include "services/WriterRecord.h"

namespace Tessaro {

/// The file types on offer, and the library behind each. A file-type index is a place in `FileTypes()`; nothing
/// black-listed has one. Once it is loaded, any thread may read it.
class WriterCatalogue {
public:
    /// Fills the empty catalogue from the host's writer folder: from the cache if that is current, else by a
    /// scan, whose libraries go into `libraries`. Throws what the scan throws.
    void LoadWriterPlugins(IVServicesManager& services, LoadedLibraries& libraries);

    const std::vector<VFileTypeRecord>& FileTypes() const { return mFileTypes; }

    /// Both throw `kErrInvalidIndex`.
    const VFileTypeRecord& FileTypeAt(u32 fileTypeIndex) const;
    const std::u16string& LibraryPathAt(u32 fileTypeIndex) const;

    /// The size query of `IVTranscoderEngine::GetFileTypeList`.
    VRESULT GetFileTypeList(VFileTypeList* list, u32* byteSize) const;

private:
    /// What a file type has from its library.
    struct Origin {
        std::u16string libraryPath;
        u32 capabilities;
    };

    void Add(const VWriterRecord& writer);
    /// The size in bytes of the block that `FillList` writes; 0 without any file type.
    size_t ListSize() const;
    void FillList(VFileTypeList& list) const;

    std::vector<VFileTypeRecord> mFileTypes;
    std::vector<Origin> mOrigins; ///< One for each file type.
};

} // namespace Tessaro
