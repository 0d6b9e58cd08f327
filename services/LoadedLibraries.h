#pragma once

#include "platform/foundation/Library.h"

#include <vector>

namespace Tessaro {

/// Plug-in libraries that stay loaded for as long as their objects may live. Its owner guards it.
class LoadedLibraries {
public:
    LoadedLibraries() = default;
    LoadedLibraries(const LoadedLibraries&) = delete;
    LoadedLibraries& operator=(const LoadedLibraries&) = delete;

    /// Unloads in the order of loading.
    ~LoadedLibraries()
    {
        for (Library& library : mLibraries)
            library = Library();
    }

    /// The entry point of that name. Null, and the library is not kept, when it does not load or lacks it.
    template <class Proc>
    Proc Enter(std::u16string_view path, const char* entryName)
    {
        Library library(path);
        const auto entry = library.Find<Proc>(entryName);
        if (entry)
            mLibraries.push_back(std::move(library));
        return entry;
    }

    /// The entry point of that name, or null. The library is kept whenever it loads, whatever it holds.
    template <class Proc>
    Proc Keep(std::u16string_view path, const char* entryName)
    {
        Library library(path);
        if (!library)
            return nullptr;
        const auto entry = library.Find<Proc>(entryName);
        mLibraries.push_back(std::move(library));
        return entry;
    }

private:
    std::vector<Library> mLibraries;
};

} // namespace Tessaro
