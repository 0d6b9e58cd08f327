// A lock lives on an open file description, which a child made by fork shares with its parent: a copy in the
// child would hold the lock, or keep one that the parent holds from ever being given up, for as long as the
// child lives, and hold up every other holder, the child's own later ones too. So this process keeps a list of
// the descriptors that its locks are taken on, and a child closes its copies of them the moment it begins.
// Closing a copy gives up nothing of the parent's, where unlocking it would.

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

namespace Tessaro {
namespace {

constexpr mode_t kWhatTheUmaskAllows = 0666;

/// The ways to open a lock file, tried in turn: a lock needs no more than a file that may be read or written at
/// all, as one that another user left may be. None of them waits for a peer, should the file be a pipe.
constexpr int kOpenings[] = {O_RDWR | O_CREAT, O_RDONLY, O_WRONLY};

/// The descriptors of this process's lock files, by holder. The mutex is held only while one is opened and
/// listed, or closed and unlisted, never while a lock is waited for, so that a fork waits for no lock.
class LockDescriptors {
public:
    static LockDescriptors& Get()
    {
        // Never destroyed: a fork may come after the statics are gone.
        static LockDescriptors* const descriptors = new LockDescriptors;
        return *descriptors;
    }

    /// Answers the descriptor, or -1.
    int Open(const FileLock& holder, const char* path)
    {
        const std::lock_guard guard(mLock);
        for (const int how : kOpenings) {
            const int descriptor = open(path, how | O_CLOEXEC | O_NONBLOCK, kWhatTheUmaskAllows);
            if (descriptor >= 0) {
                mHeld.push_back({&holder, descriptor});
                return descriptor;
            }
        }
        return -1;
    }

    /// Closes what `holder` opened, unless a fork has closed it since: in a child, the holders that came from
    /// the parent own nothing.
    void Close(const FileLock& holder)
    {
        const std::lock_guard guard(mLock);
        const auto found = std::ranges::find(mHeld, &holder, &Held::holder);
        if (found == mHeld.end())
            return;
        close(found->descriptor);
        mHeld.erase(found);
    }

private:
    LockDescriptors()
    {
        pthread_atfork([] { Get().mLock.lock(); }, [] { Get().mLock.unlock(); }, [] { Get().CloseInChild(); });
    }

    void CloseInChild()
    {
        for (const Held& held : mHeld)
            close(held.descriptor);
        mHeld.clear();
        mLock.unlock();
    }

    struct Held {
        const FileLock* holder;
        int descriptor;
    };

    std::mutex mLock;
    std::vector<Held> mHeld;
};

} // namespace

FileLock::~FileLock()
{
    Unlock();
}

VRESULT FileLock::Lock(std::u16string_view path)
{
    Unlock();
    // Each holder opens the file anew: locks of separate openings exclude one another even within one process.
    const int descriptor = LockDescriptors::Get().Open(*this, PathUtilities::ToNative(path).c_str());
    if (descriptor < 0)
        return kErrFileOpen;
    int result = 0;
    do
        result = flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        LockDescriptors::Get().Close(*this);
        return kErrFileOpen;
    }
    return kOK;
}

void FileLock::Unlock()
{
    LockDescriptors::Get().Close(*this);
}

} // namespace Tessaro
