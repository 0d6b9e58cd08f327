// A lock that threads and processes take by the name of a file.
#pragma once

#include "tessaro/Results.h"

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace Tessaro {

/// Holds a lock on a file of its own until it is destroyed. Holders of one path follow one another, whether
/// they are threads of one process or processes, and the system lets go of a process's lock however the process
/// ends, so that one that was killed holds up nobody. A child made by fork holds none of its parent's locks.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Waits for the other holders of `path`, and creates the file when there is none. A file that may only be
    /// read, or only be written, serves as well. `kErrFileOpen` when it cannot be opened or created at all.
    VRESULT Lock(std::u16string_view path);

private:
    void Unlock();
};

/// The descriptors that this process takes locks on, each listed under its holder, who has one at a time. A
/// child made by fork closes its copies of them all as it begins: a copy would hold the lock as long as the
/// child lives, and keep any other holder waiting, the child's own later ones too.
namespace LockDescriptors {

/// Opens `path` with `flags` and close-on-exec, and lists the descriptor under `holder`. Answers it, or -1 with
/// `errno` saying why.
int Open(const void* holder, const std::filesystem::path& path, int flags, mode_t mode);

/// Closes the descriptor of `holder`, unless a fork has closed it since, and takes it off the list.
void Close(const void* holder);

} // namespace LockDescriptors

} // namespace Tessaro
