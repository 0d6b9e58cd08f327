#pragma once

#include "platform/system/FolderWatch.h"
#include "tessaro/Results.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace Tessaro {

/// Walks the changes that were noticed together. It is valid only while the handler runs.
class FolderChangeRecord {
public:
    FolderChangeRecord(std::u16string_view folder, std::span<const System::FileChange> changes);

    /// `kNone` when there is no change at all.
    System::FileAction GetAction() const;
    /// The folder exactly as the monitor was given it, then the file's name; empty when there is no change.
    std::u16string GetFullPath() const;
    /// Moves on, and answers this record; null at the last change, which stays the current one.
    FolderChangeRecord* Next();

private:
    std::u16string mFolder;
    std::span<const System::FileChange> mRemaining;
};

/// Watches the files of a folder tree on a thread of its own. One thread controls it at a time, and never from
/// inside the handler. A derived class calls `Stop` in its destructor, before what its handler uses is gone.
///
/// Its first virtual position is the deleting destructor and its second the change handler; the destructor
/// itself is not virtual, so that the positions count as written.
class CFolderMonitorEx {
public:
    /// No separator is put between the folder and a file's name, so end `folder` with one.
    explicit CFolderMonitorEx(std::u16string_view folder = {}) : mFolder(folder) {}
    CFolderMonitorEx(const CFolderMonitorEx&) = delete;
    CFolderMonitorEx& operator=(const CFolderMonitorEx&) = delete;

    /// Destroys the object of the derived class and frees it, as that class allocated it.
    virtual void Destroy() = 0;

    /// Takes effect with the next `Start`.
    VRESULT SetFolder(std::u16string_view folder);

    /// Stops first. `kErrAPIFailure` when the folder cannot be watched, and the monitor is then idle.
    VRESULT Start();

    /// Waits for a handler that is running; afterwards none is called.
    VRESULT Stop();

protected:
    ~CFolderMonitorEx();

    /// Runs on the monitor's thread, with at least one change. What it throws is dropped.
    virtual void OnFolderChanged(FolderChangeRecord& record) = 0;

private:
    void Monitor(const std::u16string& folder);

    std::u16string mFolder;
    std::optional<System::FolderWatch> mWatch;
    std::thread mThread;
};

} // namespace Tessaro
