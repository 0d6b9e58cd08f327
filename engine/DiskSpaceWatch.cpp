/*
 * Guards a writing pass against a full or vanished output drive. `Start` sets the folder and
 * restarts the count, and `CountPush` then decides when the free space is looked up. Trouble is
 * first described to the error manager and then thrown, so the caller's pass ends there.
 */
#include "engine/DiskSpaceWatch.h"

#include "platform/foundation/Folder.h"
#include "platform/foundation/PathUtilities.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/VerbixService.h"
#include "tessaro/support/ScopedService.h"

namespace Tessaro {

namespace {

constexpr u32 kPushesPerCheck = 5;
// 5 MiB, which is 5242880 bytes.
constexpr u64 kMinimumFreeBytes = 5 << 20;

constexpr char16_t kErrorSource[] = u"ZEL Pipeline";
constexpr char kUnknownWriteError[] =
    "$$$/ZEL/ZELWrapper/UnknownWriteError=An error was encountered while writing the output file. "
    "The output destination could not be found. Check that the output directory still exists. "
    "If the output directory is on a network or external device, check that the connection is active.";
constexpr char kLowDiskSpaceError[] =
    "$$$/ZEL/ZELWrapper/LowDiskSpaceError=The destination drive is almost full. "
    "Please free some disk space and try again.";

} // namespace

void DiskSpaceWatch::Start(std::u16string_view outputPath)
{
    // An empty path keeps the folder of an earlier pass, but the count restarts all the same.
    if (!outputPath.empty())
        mOutputFolder = PathUtilities::ToNative(PathUtilities::ZELGetFullFolderPath(outputPath));
    // From 0 the very first push is checked, then the sixth and the eleventh.
    mPushCount = 0;
}

void DiskSpaceWatch::CountPush()
{
    // A push that fails is not counted, so the next one looks again.
    if (mPushCount % kPushesPerCheck == 0)
        CheckFreeSpace();
    ++mPushCount;
}

void DiskSpaceWatch::CheckFreeSpace() const
{
    VRESULT error = kOK;
    const u64 freeBytes = FileUtils::Folder::GetFreeSpaceOnDisk(mOutputFolder, &error);
    // Tested before the number of bytes, so that an unreachable drive is not reported as a full
    // one.
    if (error != kOK)
        Fail(error, kUnknownWriteError);
    if (freeBytes < kMinimumFreeBytes)
        Fail(kErrAPIFailure, kLowDiskSpaceError);
}

void DiskSpaceWatch::Fail(VRESULT code, const char* messageKey) const
{
    const ScopedService<IVErrorManager> errors(mServices);
    const ScopedService<ZELVerbixService> texts(mServices);
    // The message needs both services. Without them the exception still goes out, carrying only
    // the code.
    if (errors && texts) {
        std::u16string message;
        errors->SetLastError(code, kSeverityError, kErrorSource,
                             texts->GetWString(message, messageKey).c_str());
    }
    throw ZEL::ZELVRException(code);
}

} // namespace Tessaro
