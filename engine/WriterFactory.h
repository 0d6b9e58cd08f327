#pragma once

#include "services/WriterCatalogue.h"

namespace Tessaro {

/// Makes a writer of a file type in the catalogue, with that type selected. Its owner guards it.
///
/// A library that can no longer be entered answers `kErrWriterNotFound` and leaves `writer` alone. Whatever the
/// plug-in stores in `writer` is the caller's, even with a failure. An index out of range throws.
class WriterFactory {
public:
    WriterFactory(const WriterCatalogue& catalogue, LoadedLibraries& libraries)
        : mCatalogue(catalogue), mLibraries(libraries)
    {
    }

    VRESULT CreatePushWriter(u32 fileTypeIndex, IVUnknown*& writer, IVServicesManager* services);
    /// The library stays loaded for the life of the process.
    VRESULT CreatePullWriter(u32 fileTypeIndex, IVUnknown*& writer, IVServicesManager* services);

private:
    const WriterCatalogue& mCatalogue;
    LoadedLibraries& mLibraries;
};

} // namespace Tessaro
