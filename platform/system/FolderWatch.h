#pragma once

#include "tessaro/Types.h"

#include <filesystem>
#include <map>
#include <vector>

struct inotify_event;

namespace Tessaro::System {

enum class FileAction : u32 { kNone, kAdded, kRemoved, kModified, kRenamedFrom, kRenamedTo };

struct FileChange {
    FileAction action;
    std::filesystem::path name; ///< From the watched folder down.
};

/// Notices the files that come, go or are written anywhere below a folder, from its construction on.
/// The files that a new subfolder already holds when it is noticed count as added, so one may be reported
/// twice.
class FolderWatch {
public:
    /// Throws `std::system_error` when the folder cannot be watched.
    explicit FolderWatch(const std::filesystem::path& folder);

    /// Sleeps until there are changes. None means that no more will come: the watch was cancelled, or it
    /// failed.
    std::vector<FileChange> Wait();

    /// Ends the current `Wait` and every later one. Only this may be called from another thread.
    void Cancel();

private:
    class Descriptor {
    public:
        /// Throws `std::system_error` for the answer of a call that failed.
        explicit Descriptor(int descriptor);
        ~Descriptor();
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;

        int Get() const { return mDescriptor; }

    private:
        int mDescriptor;
    };

    bool WatchTree(const std::filesystem::path& subfolder, std::vector<FileChange>& found);
    void ForgetTree(const std::filesystem::path& subfolder);
    bool AwaitEvents() const;
    bool ReadEvents(std::vector<FileChange>& changes);
    void Handle(const inotify_event& event, const char* name, std::vector<FileChange>& changes);

    std::filesystem::path mFolder;
    Descriptor mEvents;
    Descriptor mCancelled;
    /// The kernel watches single folders, and names each by a number.
    std::map<int, std::filesystem::path> mSubfolders;
};

} // namespace Tessaro::System
