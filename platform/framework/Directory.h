// What lies below a folder, and when it changed. Failures throw `std::filesystem::filesystem_error`.
#pragma once

#include <boost/date_time/posix_time/ptime.hpp>

#include <filesystem>
#include <vector>

namespace KSB::Directory {

struct Contents {
    std::vector<std::filesystem::path> directories;
    std::vector<std::filesystem::path> files;
};

/// Everything below `folder`, at any depth, sorted by path. A link counts as what it leads to, but a linked
/// folder is not entered, nor is one that may not be read. A link that leads nowhere is left out.
Contents GetContainedFileAndDirectoryPaths(const std::filesystem::path& folder);

} // namespace KSB::Directory

namespace mxocore::filesupport {

/// When a file or a folder was last modified, in UTC.
boost::posix_time::ptime Modified(const std::filesystem::path& path);

} // namespace mxocore::filesupport
