// A lock lives on an open file description, which a child made by fork shares with its parent. So this process
// lists the descriptors that its locks are taken on, and a child closes its copies of them the moment it
// begins. Closing a copy gives up nothing of the parent's, where unlocking it would. The list's mutex is held
// only while a descriptor is opened and listed, or closed and unlisted, never while a lock is waited for, so
// that a fork waits for no lock, and no descriptor is ever open but unlisted when a child begins.

#include "platform/foundation/FileLock.h"

#include "platform/foundation/PathUtilities.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace Tessaro {
namespace {

constexpr mode_t kWhatTheUmaskAllows = 0666;

/// The ways to open a lock file, tried in turn: a lock needs no more than a file that may be read or written at
/// all, as one that another user left may be. None of them waits for a peer, should the file be a pipe.
constexpr int kOpenings[] = {O_RDWR | O_CREAT | O_NONBLOCK, O_RDONLY | O_NONBLOCK, O_WRONLY | O_NONBLOCK};

class DescriptorList {
public:
    static DescriptorList& Get()
    {
        // Never destroyed: a fork may come after the statics are gone.
        static DescriptorList* const list = new DescriptorList;
        return *list;
    }

    int Open(const void* holder, const fs::path& path, int flags, mode_t mode)
    {
        const std::lock_guard guard(mLock);
        const int descriptor = open(path.c_str(), flags | O_CLOEXEC, mode);
        if (descriptor >= 0)
            mHeld.push_back({holder, descriptor});
        return descriptor;
    }

    void Close(const void* holder)
    {
        const std::lock_guard guard(mLock);
        const auto found = std::ranges::find(mHeld, holder, &Held::holder);
        if (found == mHeld.end())
            return;
        close(found->descriptor);
        mHeld.erase(found);
    }

private:
    struct Held {
        const void* holder;
        int descriptor;
    };

    DescriptorList()
    {
        pthread_atfork([] { Get().mLock.lock(); }, [] { Get().mLock.unlock(); }, [] { Get().CloseInChild(); });
    }

    /// The holders that came from the parent own nothing here, whatever they remember.
    void CloseInChild()
    {
        for (const Held& held : mHeld)
            close(held.descriptor);
        mHeld.clear();
        mLock.unlock();
    }

    std::mutex mLock;
    std::vector<Held> mHeld;
};

// Made as the library loads, and not by the first lock: a child forked while another thread made the list would
// wait for ever for it to be made.
[[maybe_unused]] const DescriptorList& kMadeAtLoad = DescriptorList::Get();

} // namespace

namespace LockDescriptors {

int Open(const void* holder, const fs::path& path, int flags, mode_t mode)
{
    return DescriptorList::Get().Open(holder, path, flags, mode);
}

void Close(const void* holder)
{
    DescriptorList::Get().Close(holder);
}

} // namespace LockDescriptors

FileLock::~FileLock()
{
    Unlock();
}

VRESULT FileLock::Lock(std::u16string_view path)
{
    Unlock();
    // Each holder opens the file anew: locks of separate openings exclude one another even within one process.
    const fs::path file = PathUtilities::ToNative(path);
    int descriptor = -1;
    for (const int flags : kOpenings)
        if ((descriptor = LockDescriptors::Open(this, file, flags, kWhatTheUmaskAllows)) >= 0)
            break;
    if (descriptor < 0)
        return kErrFileOpen;
    int result = 0;
    do
        result = flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        Unlock();
        return kErrFileOpen;
    }
    return kOK;
}

void FileLock::Unlock()
{
    LockDescriptors::Close(this);
}

} // namespace Tessaro
