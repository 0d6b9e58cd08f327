#pragma once

#include <memory>
#include <string_view>

namespace Tessaro {

struct LibraryHandle;

/// Null when the library does not load. `path` is always taken as a path, never searched for.
LibraryHandle* ZELLoadLibraryW(std::u16string_view path);
void* ZELGetProcAddress(LibraryHandle* library, const char* name);
void ZELUnloadLibrary(LibraryHandle* library);

/// A library that stays loaded while this lives. Release every object that came from it first.
class Library {
public:
    Library() = default;
    explicit Library(std::u16string_view path) : mHandle(ZELLoadLibraryW(path)) {}

    explicit operator bool() const { return mHandle != nullptr; }

    /// Null when the library is not loaded or lacks the name.
    template <class Proc>
    Proc Find(const char* name) const
    {
        return mHandle ? reinterpret_cast<Proc>(ZELGetProcAddress(mHandle.get(), name)) : nullptr;
    }

    /// Leaves the library loaded for the life of the process.
    void KeepForever() { static_cast<void>(mHandle.release()); }

private:
    struct Unload {
        void operator()(LibraryHandle* library) const { ZELUnloadLibrary(library); }
    };

    std::unique_ptr<LibraryHandle, Unload> mHandle;
};

} // namespace Tessaro
