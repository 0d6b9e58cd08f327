// Paths are UTF-16 texts with the machine's separator.
#pragma once

#include "tessaro/Results.h"
#include "tessaro/support/Exceptions.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Tessaro::PathUtilities {

class PathUtilsException : public ZEL::ZELException {};

std::filesystem::path ToNative(std::u16string_view path);
std::u16string FromNative(const std::filesystem::path& path);

/// An empty path stays empty.
std::u16string AddTrailingslash(std::u16string_view path);
/// `name` inside `folder`. Throws `PathUtilsException` when the result is too long to be a path.
std::u16string MakePath(std::u16string_view folder, std::u16string_view name);

/// The text after the last separator.
std::u16string GetFileName(std::u16string_view path);
/// With its dot; empty when the file name has none.
std::u16string ZELGetFileExtension(std::u16string_view path);
std::u16string RemoveExtension(std::u16string_view path);
/// The absolute path of the folder that holds `path`.
std::u16string ZELGetFullFolderPath(std::u16string_view path);
/// Drops what does not change the file that a path names: doubled separators and "." steps.
std::u16string RemovePathNormalization(std::u16string_view path);

/// Ends with a separator.
std::u16string ZELGetTempFolder();
/// A path inside `folder` that nobody can guess. Creates nothing.
std::u16string ZELGetTempFileName(std::u16string_view folder);
/// The name of the host's executable, without an extension. It is taken as the library loads and kept, so that
/// it stays the program's own while the program's file is replaced or removed.
std::u16string GetModuleName();

/// The bytes that one name in `folder` may have: 255 on most file systems.
size_t NameLimit(const std::filesystem::path& folder);
/// The start of `name` in at most `bytes`, and at least one, cut where a character begins if one does.
std::string_view StartOfName(std::string_view name, size_t bytes);

} // namespace Tessaro::PathUtilities
