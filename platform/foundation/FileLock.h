// A lock that threads and processes take by the name of a file.
#pragma once

#include "tessaro/Results.h"

#include <string_view>

namespace Tessaro {

/// Holds a lock on a file of its own until it is destroyed. Holders of one path follow one another, whether
/// they are threads of one process or processes, and the system lets go of a process's lock however the process
/// ends, so that one that was killed holds up nobody.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Waits for the other holders of `path`, and creates the file when there is none. `kErrFileOpen` when it
    /// cannot be opened or created.
    VRESULT Lock(std::u16string_view path);

private:
    void Unlock();

    int mDescriptor = -1;
};

} // namespace Tessaro
