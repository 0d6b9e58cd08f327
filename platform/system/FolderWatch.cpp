#include "platform/system/FolderWatch.h"

#include "tessaro/support/Lookup.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace Tessaro::System {
namespace {

constexpr u32 kWatchedEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO;

constexpr std::pair<u32, FileAction> kActions[] = {
    {IN_CREATE, FileAction::kAdded},       {IN_DELETE, FileAction::kRemoved},
    {IN_MODIFY, FileAction::kModified},    {IN_MOVED_FROM, FileAction::kRenamedFrom},
    {IN_MOVED_TO, FileAction::kRenamedTo},
};

[[noreturn]] void ThrowSystemError()
{
    throw std::system_error(errno, std::generic_category());
}

bool IsWithin(const fs::path& path, const fs::path& folder)
{
    return std::ranges::mismatch(folder, path).in1 == folder.end();
}

} // namespace

FolderWatch::Descriptor::Descriptor(int descriptor) : mDescriptor(descriptor)
{
    if (descriptor < 0)
        ThrowSystemError();
}

FolderWatch::Descriptor::~Descriptor()
{
    close(mDescriptor);
}

FolderWatch::FolderWatch(const fs::path& folder)
    : mFolder(fs::canonical(folder)), mEvents(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)),
      mCancelled(eventfd(0, EFD_CLOEXEC))
{
    if (std::vector<FileChange> alreadyThere; !WatchTree({}, alreadyThere))
        ThrowSystemError();
}

std::vector<FileChange> FolderWatch::Wait()
{
    std::vector<FileChange> changes;
    while (changes.empty() && !mSubfolders.empty()) {
        if (!AwaitEvents() || !ReadEvents(changes))
            break;
    }
    return changes;
}

void FolderWatch::Cancel()
{
    eventfd_write(mCancelled.Get(), 1);
}

/// The watch comes before the listing, so that no file can slip in between the two.
bool FolderWatch::WatchTree(const fs::path& subfolder, std::vector<FileChange>& found)
{
    const fs::path folder = mFolder / subfolder;
    const int watch = inotify_add_watch(mEvents.Get(), folder.c_str(), kWatchedEvents | IN_ONLYDIR);
    if (watch < 0)
        return false;
    mSubfolders[watch] = subfolder;

    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path name = subfolder / entry->path().filename();
        if (std::error_code ignored; fs::is_directory(entry->symlink_status(ignored)))
            WatchTree(name, found);
        else
            found.push_back({FileAction::kAdded, name});
    }
    return true;
}

void FolderWatch::ForgetTree(const fs::path& subfolder)
{
    std::erase_if(mSubfolders, [&](const auto& watched) {
        const bool gone = IsWithin(watched.second, subfolder);
        if (gone)
            inotify_rm_watch(mEvents.Get(), watched.first);
        return gone;
    });
}

bool FolderWatch::AwaitEvents() const
{
    std::array<pollfd, 2> sources = {{{mCancelled.Get(), POLLIN, 0}, {mEvents.Get(), POLLIN, 0}}};
    while (poll(sources.data(), sources.size(), /*timeout=*/-1) < 0) {
        if (errno != EINTR)
            return false;
    }
    const bool cancelled = sources.front().revents != 0;
    return !cancelled;
}

bool FolderWatch::ReadEvents(std::vector<FileChange>& changes)
{
    std::array<char, 4096> buffer;
    const ssize_t length = read(mEvents.Get(), buffer.data(), buffer.size());
    if (length < 0)
        return IsOneOf(errno, EAGAIN, EINTR);

    for (const char* next = buffer.data(); next < buffer.data() + length;) {
        inotify_event event;
        std::memcpy(&event, next, sizeof event);
        Handle(event, event.len > 0 ? next + sizeof event : "", changes);
        next += sizeof event + event.len;
    }
    return true;
}

void FolderWatch::Handle(const inotify_event& event, const char* name, std::vector<FileChange>& changes)
{
    const auto watched = mSubfolders.find(event.wd);
    if (watched == mSubfolders.end())
        return;

    const fs::path path = watched->second / name;
    if (event.mask & IN_IGNORED)
        mSubfolders.erase(watched);
    else if (IsOneOf(event.mask, u32{IN_ISDIR | IN_CREATE}, u32{IN_ISDIR | IN_MOVED_TO}))
        WatchTree(path, changes);
    else if (event.mask == (IN_ISDIR | IN_MOVED_FROM))
        ForgetTree(path);
    else if (const auto action = Lookup(kActions, event.mask))
        changes.push_back({*action, path});
}

} // namespace Tessaro::System
