#include "platform/foundation/FileLock.h"

#include "platform/foundation/PathUtilities.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace Tessaro {
namespace {

constexpr mode_t kWhatTheUmaskAllows = 0666;

} // namespace

FileLock::~FileLock()
{
    Unlock();
}

VRESULT FileLock::Lock(std::u16string_view path)
{
    Unlock();
    // Each holder opens the file anew: locks of separate openings exclude one another even within one process.
    const int descriptor =
        open(PathUtilities::ToNative(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kWhatTheUmaskAllows);
    if (descriptor < 0)
        return kErrFileOpen;
    int result = 0;
    do
        result = flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(descriptor);
        return kErrFileOpen;
    }
    mDescriptor = descriptor;
    return kOK;
}

void FileLock::Unlock()
{
    if (mDescriptor >= 0)
        close(mDescriptor);
    mDescriptor = -1;
}

} // namespace Tessaro
