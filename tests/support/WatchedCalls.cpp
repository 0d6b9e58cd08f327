#include "tests/support/WatchedCalls.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace fs = std::filesystem;

namespace Tessaro::Testing {
namespace {

std::mutex gLock;
std::function<void(const WatchedCall&)> gOnCall;
std::atomic<bool> gWatched = false;
thread_local bool tInsideWatch = false;

/// The definition that the libraries after this program give `name`.
template <class Function>
Function* Next(const char* name)
{
    auto* function = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
    if (!function)
        std::abort();
    return function;
}

fs::path PathOf(int descriptor)
{
    std::error_code ignored;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ignored);
}

/// `path`, taken from the folder open at `folder` where it is relative, with the links of its folder resolved.
fs::path Resolved(int folder, const char* path)
{
    std::error_code error;
    fs::path full = path;
    if (full.is_relative())
        full = (folder == AT_FDCWD ? fs::current_path(error) : PathOf(folder)) / full;
    const fs::path parent = fs::weakly_canonical(full.parent_path(), error);
    return (error ? full.parent_path() : parent) / full.filename();
}

/// Shows the call that `describe` gives to the watch, unless there is none or the call is its own. The caller
/// finds `errno` as it was.
template <class Describe>
void Show(Describe&& describe)
{
    if (tInsideWatch || !gWatched)
        return;
    const int error = errno;
    {
        const std::lock_guard guard(gLock);
        tInsideWatch = true;
        try {
            if (gOnCall)
                gOnCall(describe());
        } catch (const std::exception& exception) {
            ADD_FAILURE() << "a watched call's handler threw: " << exception.what();
        }
        tInsideWatch = false;
    }
    errno = error;
}

} // namespace

CallWatch::CallWatch(std::function<void(const WatchedCall&)> onCall)
{
    const std::lock_guard guard(gLock);
    gOnCall = std::move(onCall);
    gWatched = true;
}

CallWatch::~CallWatch()
{
    const std::lock_guard guard(gLock);
    gWatched = false;
    gOnCall = nullptr;
}

} // namespace Tessaro::Testing

using Tessaro::Testing::Next;
using Tessaro::Testing::PathOf;
using Tessaro::Testing::Resolved;
using Tessaro::Testing::Show;
using Tessaro::Testing::WatchedCall;

// The definitions that take the place of the C library's. Exported, so that the calls of shared libraries find
// them.
#define TESSARO_INTERPOSED extern "C" __attribute__((visibility("default")))

TESSARO_INTERPOSED int fsync(int descriptor)
{
    static auto* const next = Next<int(int)>("fsync");
    Show([&] { return WatchedCall{"fsync", PathOf(descriptor)}; });
    return next(descriptor);
}

TESSARO_INTERPOSED int fdatasync(int descriptor)
{
    static auto* const next = Next<int(int)>("fdatasync");
    Show([&] { return WatchedCall{"fdatasync", PathOf(descriptor)}; });
    return next(descriptor);
}

TESSARO_INTERPOSED int rename(const char* from, const char* to) noexcept
{
    static auto* const next = Next<int(const char*, const char*)>("rename");
    Show([&] { return WatchedCall{"rename", Resolved(AT_FDCWD, from), Resolved(AT_FDCWD, to)}; });
    return next(from, to);
}

TESSARO_INTERPOSED int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    static auto* const next = Next<int(int, const char*, int, const char*)>("renameat");
    Show([&] { return WatchedCall{"rename", Resolved(fromFolder, from), Resolved(toFolder, to)}; });
    return next(fromFolder, from, toFolder, to);
}

TESSARO_INTERPOSED int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                                 unsigned flags) noexcept
{
    static auto* const next = Next<int(int, const char*, int, const char*, unsigned)>("renameat2");
    Show([&] { return WatchedCall{"rename", Resolved(fromFolder, from), Resolved(toFolder, to)}; });
    return next(fromFolder, from, toFolder, to, flags);
}

TESSARO_INTERPOSED dirent* readdir(DIR* folder)
{
    static auto* const next = Next<dirent*(DIR*)>("readdir");
    dirent* entry = next(folder);
    if (!entry)
        Show([&] { return WatchedCall{"listed", PathOf(dirfd(folder))}; });
    return entry;
}
