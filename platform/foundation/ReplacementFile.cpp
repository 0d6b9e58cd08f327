#include "platform/foundation/FileStreams.h"
#include "platform/foundation/PathUtilities.h"

#include <utility>

namespace fs = std::filesystem;

namespace Tessaro {

using namespace PathUtilities;

namespace {

/// Renaming asks only the folder for permission, so the file's own protection is looked at here.
bool MayBeReplaced(const fs::file_status& file)
{
    return fs::is_regular_file(file) && (file.permissions() & fs::perms::owner_write) != fs::perms::none;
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
    mPath = fs::weakly_canonical(ToNative(path), error);
    if (error || !mPath.has_filename())
        return kErrFileOpen;
    const fs::file_status old = fs::status(mPath, error);
    if (fs::exists(old) && !MayBeReplaced(old))
        return kErrFileOpen;

    const std::u16string temporaryPath = ZELGetTempFileName(FromNative(mPath.parent_path()));
    if (const VRESULT result = mPort.Open(temporaryPath, CFilePort::Access::kCreateNew); result != kOK)
        return result;
    mTemporaryPath = ToNative(temporaryPath);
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
    });
}

void ReplacementFile::Discard()
{
    mPort.Close();
    std::error_code ignored;
    fs::remove(std::exchange(mTemporaryPath, {}), ignored);
}

} // namespace Tessaro
