#include "platform/foundation/Folder.h"

#include "platform/foundation/PathUtilities.h"
#include "platform/system/Machine.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace Tessaro::FileUtils::Folder {

using PathUtilities::FromNative;
using PathUtilities::ToNative;

bool ExistsOnDisk(std::u16string_view folder)
{
    std::error_code ignored;
    return fs::is_directory(ToNative(folder), ignored);
}

VRESULT Create(std::u16string_view folder)
{
    std::error_code error;
    fs::create_directories(ToNative(folder), error);
    if (ExistsOnDisk(folder))
        return kOK;
    return error == std::errc::permission_denied ? kErrAccessDenied : kErrPathNotFound;
}

std::vector<std::u16string> ListFiles(std::u16string_view folder, std::u16string_view extension, bool recursive)
{
    std::vector<std::u16string> files;
    std::error_code error;
    fs::recursive_directory_iterator entry(ToNative(folder), fs::directory_options::skip_permission_denied,
                                           error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (!recursive)
            entry.disable_recursion_pending();
        std::error_code ignored;
        std::u16string path = FromNative(entry->path());
        if (path.ends_with(extension) && entry->is_regular_file(ignored))
            files.push_back(std::move(path));
    }
    std::ranges::sort(files);
    return files;
}

std::vector<std::u16string> GetDynamicLoadObjects(std::u16string_view folder, std::u16string_view extension)
{
    return ListFiles(folder, extension, /*recursive=*/false);
}

u64 GetFreeSpaceOnDisk(const fs::path& folder, VRESULT* error)
{
    const std::optional<u64> bytes = System::FreeSpaceBytes(folder);
    Store(error, bytes ? kOK : kErrPathNotFound);
    return bytes.value_or(0);
}

} // namespace Tessaro::FileUtils::Folder
