// A replacement is written under a temporary name beside the file that it replaces. The writer holds a lock on
// that file until it has been renamed or removed, and the lock goes with the process however it ends. So any
// file of that form that nobody holds a lock on was left by a process that was killed while it saved, and the
// next replacement in that folder removes it.

#include "platform/foundation/FileLock.h"
#include "platform/foundation/PathUtilities.h"
#include "tessaro/foundation/FileStreams.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <string_view>

namespace fs = std::filesystem;

namespace Tessaro {

using namespace PathUtilities;

namespace {

/// A temporary name is ".", the name of the file that it replaces, "~", a random number in 16 lowercase
/// hexadecimal digits, and this ending. A long name is cut short, where a character begins, so that the
/// temporary's name keeps within the longest name that the folder takes.
constexpr std::string_view kTemporaryEnding = ".tessaro-partial";
constexpr char kNumberMark = '~';
constexpr size_t kNumberDigits = 16;
constexpr std::string_view kDigits = "0123456789abcdef";
constexpr size_t kFormBytes = 1 + 1 + kNumberDigits + kTemporaryEnding.size();
constexpr int kNameAttempts = 16;

/// Whether the names in `folder` are on the disk: a rename is not, until its folder is synced.
bool SyncFolder(const fs::path& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = fsync(descriptor) == 0;
    close(descriptor);
    return synced;
}

/// Renaming asks only the folder for permission, so the file's own protection is looked at here.
bool MayBeReplaced(const fs::file_status& file)
{
    return fs::is_regular_file(file) && (file.permissions() & fs::perms::owner_write) != fs::perms::none;
}

bool IsDigit(char character)
{
    return kDigits.find(character) != std::string_view::npos;
}

/// Only a name of exactly the form that `TemporaryPathFor` writes.
bool IsTemporaryName(std::string_view name)
{
    if (name.size() <= kFormBytes || name.front() != '.' || !name.ends_with(kTemporaryEnding))
        return false;
    name.remove_suffix(kTemporaryEnding.size());
    const std::string_view number = name.substr(name.size() - kNumberDigits);
    name.remove_suffix(kNumberDigits);
    return name.back() == kNumberMark && std::ranges::all_of(number, IsDigit);
}

/// Drawn afresh from the system each time, so that no state is shared: a child made by fork may need a name
/// while the parent's threads draw theirs.
std::string RandomNumber()
{
    u64 value = 0;
    if (getrandom(&value, sizeof value, 0) != sizeof value)
        value = std::random_device()();
    std::string number(kNumberDigits, '0');
    for (auto digit = number.rbegin(); digit != number.rend(); ++digit) {
        *digit = kDigits[value % kDigits.size()];
        value /= kDigits.size();
    }
    return number;
}

fs::path TemporaryPathFor(const fs::path& file, size_t nameLimit)
{
    const std::string kept(StartOfName(file.filename().native(), nameLimit - std::min(nameLimit, kFormBytes)));
    const std::string name = "." + kept + kNumberMark + RandomNumber() + std::string(kTemporaryEnding);
    return file.parent_path() / name;
}

/// Whether `descriptor` is the file that is now at `path`, and no other that took its name.
bool IsStillAt(int descriptor, const fs::path& path)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(descriptor, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool TryLock(int descriptor)
{
    int result = 0;
    do
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

/// Removes the temporary files in `folder` whose writers are gone.
void RemoveLeftovers(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!IsTemporaryName(entry->path().filename().string()) || !entry->is_regular_file(error))
            continue;
        int descriptor = open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            descriptor = open(entry->path().c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        if (TryLock(descriptor) && IsStillAt(descriptor, entry->path()))
            unlink(entry->path().c_str());
        close(descriptor);
    }
}

/// Creates a temporary file for `file` and takes its lock, which `holder` holds until it closes its lock
/// descriptor. Answers the path, or nothing.
std::optional<fs::path> CreateLockedTemporary(const ReplacementFile& holder, const fs::path& file)
{
    const size_t nameLimit = NameLimit(file.parent_path());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path temporary = TemporaryPathFor(file, nameLimit);
        const int descriptor = LockDescriptors::Open(&holder, temporary, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return std::nullopt;
        // Another replacement may have taken this file for a leftover before the lock was had.
        if (TryLock(descriptor) && IsStillAt(descriptor, temporary))
            return temporary;
        LockDescriptors::Close(&holder);
    }
    return std::nullopt;
}

} // namespace

ReplacementFile::~ReplacementFile()
{
    Discard();
}

VRESULT ReplacementFile::Open(std::u16string_view path)
{
    Discard();
    std::error_code error;
    // Made absolute first, since a relative path whose first name does not exist stays relative, and the file
    // would have no folder whose leftovers could be looked for.
    mPath = fs::absolute(ToNative(path), error);
    if (!error)
        mPath = fs::weakly_canonical(mPath, error);
    if (error || !mPath.has_filename())
        return kErrFileOpen;
    const fs::file_status old = fs::status(mPath, error);
    if (fs::exists(old) && !MayBeReplaced(old))
        return kErrFileOpen;

    RemoveLeftovers(mPath.parent_path());
    const auto temporary = CreateLockedTemporary(*this, mPath);
    if (!temporary)
        return kErrFileOpen;
    mTemporaryPath = *temporary;
    if (const VRESULT result = mPort.Open(FromNative(mTemporaryPath), CFilePort::Access::kWrite);
        result != kOK) {
        Discard();
        return result;
    }
    if (fs::exists(old))
        fs::permissions(mTemporaryPath, old.permissions(), error);
    return kOK;
}

VRESULT ReplacementFile::Commit()
{
    return Guarded([&] {
        Check(mPort.Sync());
        Check(mPort.Close());
        std::error_code error;
        fs::rename(mTemporaryPath, mPath, error);
        Require(!error, kErrFileWrite);
        mTemporaryPath.clear();
        LockDescriptors::Close(this);
        Require(SyncFolder(mPath.parent_path()), kErrFileWrite);
    });
}

void ReplacementFile::Discard()
{
    mPort.Close();
    if (mTemporaryPath.empty())
        return;
    std::error_code ignored;
    fs::remove(mTemporaryPath, ignored);
    mTemporaryPath.clear();
    LockDescriptors::Close(this);
}

} // namespace Tessaro
