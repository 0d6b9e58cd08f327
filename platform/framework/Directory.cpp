#include "platform/framework/Directory.h"

#include <boost/date_time/posix_time/conversion.hpp>

#include <algorithm>
#include <chrono>

namespace fs = std::filesystem;

KSB::Directory::Contents KSB::Directory::GetContainedFileAndDirectoryPaths(const fs::path& folder)
{
    Contents contents;
    for (const auto& entry :
         fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied)) {
        std::error_code unreachable;
        const fs::file_status status = entry.status(unreachable);
        if (fs::exists(status))
            (fs::is_directory(status) ? contents.directories : contents.files).push_back(entry.path());
    }
    std::ranges::sort(contents.directories);
    std::ranges::sort(contents.files);
    return contents;
}

boost::posix_time::ptime mxocore::filesupport::Modified(const fs::path& path)
{
    const auto time = std::chrono::file_clock::to_sys(fs::last_write_time(path));
    const auto sinceEpoch = std::chrono::floor<std::chrono::microseconds>(time.time_since_epoch());
    return boost::posix_time::from_time_t(0) + boost::posix_time::microseconds(sinceEpoch.count());
}
