#include "services/FolderMonitor.h"

#include "platform/foundation/PathUtilities.h"
#include "tessaro/support/Exceptions.h"

namespace Tessaro {

FolderChangeRecord::FolderChangeRecord(std::u16string_view folder, std::span<const System::FileChange> changes)
    : mFolder(folder), mRemaining(changes)
{
}

System::FileAction FolderChangeRecord::GetAction() const
{
    return mRemaining.empty() ? System::FileAction::kNone : mRemaining.front().action;
}

std::u16string FolderChangeRecord::GetFullPath() const
{
    return mRemaining.empty() ? std::u16string() : mFolder + PathUtilities::FromNative(mRemaining.front().name);
}

FolderChangeRecord* FolderChangeRecord::Next()
{
    if (mRemaining.size() <= 1)
        return nullptr;
    mRemaining = mRemaining.subspan(1);
    return this;
}

CFolderMonitorEx::~CFolderMonitorEx()
{
    Stop();
}

VRESULT CFolderMonitorEx::SetFolder(std::u16string_view folder)
{
    mFolder = folder;
    return kOK;
}

VRESULT CFolderMonitorEx::Start()
{
    Stop();
    const auto start = [&] {
        mWatch.emplace(PathUtilities::ToNative(mFolder));
        mThread = std::thread([this, folder = mFolder] { Guarded([&] { Monitor(folder); }); });
    };
    const VRESULT result = Guarded(start, kErrAPIFailure);
    if (result != kOK)
        Stop();
    return result;
}

VRESULT CFolderMonitorEx::Stop()
{
    if (mThread.joinable()) {
        mWatch->Cancel();
        mThread.join();
    }
    mWatch.reset();
    return kOK;
}

void CFolderMonitorEx::Monitor(const std::u16string& folder)
{
    for (auto changes = mWatch->Wait(); !changes.empty(); changes = mWatch->Wait()) {
        FolderChangeRecord record(folder, changes);
        Guarded([&] { OnFolderChanged(record); });
    }
}

} // namespace Tessaro
