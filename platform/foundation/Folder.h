#pragma once

#include "tessaro/Results.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro::FileUtils::Folder {

bool ExistsOnDisk(std::u16string_view folder);

/// Creates the folder, and those above it, unless they exist.
VRESULT Create(std::u16string_view folder);

/// The full paths of the files in `folder`, and if `recursive` in those below it, that end in `extension`,
/// sorted. A folder that cannot be read has none.
std::vector<std::u16string> ListFiles(std::u16string_view folder, std::u16string_view extension,
                                      bool recursive);

/// The libraries of one kind (".vwr") that lie directly in `folder`, as `ListFiles` gives them.
std::vector<std::u16string> GetDynamicLoadObjects(std::u16string_view folder, std::u16string_view extension);

/// The bytes that this process may still write there. `*error` is 0, or `kErrPathNotFound`. It is polled, so it
/// takes a path that needs no converting.
u64 GetFreeSpaceOnDisk(const std::filesystem::path& folder, VRESULT* error);

} // namespace Tessaro::FileUtils::Folder
