#include "platform/foundation/Library.h"

#include "platform/foundation/PathUtilities.h"
#include "platform/system/ErrorMode.h"

#include <dlfcn.h>

#include <cstdio>

namespace fs = std::filesystem;

namespace Tessaro {

LibraryHandle* ZELLoadLibraryW(std::u16string_view path)
{
    // The loader would search its own folders for a name without a separator.
    std::error_code ignored;
    const fs::path file = fs::absolute(PathUtilities::ToNative(path), ignored);
    if (!fs::is_regular_file(file, ignored))
        return nullptr;

    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && System::GetErrorMode() == System::kReportCriticalErrors)
        std::fprintf(stderr, "%s\n", dlerror());
    return static_cast<LibraryHandle*>(library);
}

void* ZELGetProcAddress(LibraryHandle* library, const char* name)
{
    return library && name ? dlsym(library, name) : nullptr;
}

void ZELUnloadLibrary(LibraryHandle* library)
{
    if (library)
        dlclose(library);
}

} // namespace Tessaro
