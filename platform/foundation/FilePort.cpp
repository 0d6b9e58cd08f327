#include "platform/foundation/PathUtilities.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/Lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace Tessaro {
namespace {

constexpr std::pair<CFilePort::Access, int> kOpenFlags[] = {
    {CFilePort::Access::kRead, O_RDONLY},
    {CFilePort::Access::kWrite, O_WRONLY | O_CREAT | O_TRUNC},
    {CFilePort::Access::kCreateNew, O_RDWR | O_CREAT | O_EXCL},
    {CFilePort::Access::kCreatePrivate, O_RDWR | O_CREAT | O_EXCL},
};

constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kWhatTheUmaskAllows = 0666;

/// Repeats `transfer`, which is `pread` or `pwrite`, until all the bytes have moved.
template <class Transfer, class Byte>
bool TransferAll(Transfer transfer, int descriptor, u64 offset, std::span<Byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t moved = transfer(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return false;
        bytes = bytes.subspan(moved);
        offset += moved;
    }
    return true;
}

} // namespace

CFilePort::~CFilePort()
{
    Close();
}

VRESULT CFilePort::Open(std::u16string_view path, Access access)
{
    Close();
    const fs::path file = PathUtilities::ToNative(path);
    if (std::error_code ignored; fs::is_directory(file, ignored))
        return kErrFileOpen;

    const mode_t mode = access == Access::kCreatePrivate ? kOwnerOnly : kWhatTheUmaskAllows;
    mDescriptor = open(file.c_str(), Lookup(kOpenFlags, access).value() | O_CLOEXEC, mode);
    return mDescriptor >= 0 ? kOK : kErrFileOpen;
}

VRESULT CFilePort::Close()
{
    const int descriptor = std::exchange(mDescriptor, -1);
    return descriptor < 0 || close(descriptor) == 0 ? kOK : kErrFileClose;
}

VRESULT CFilePort::GetSize(u64* size) const
{
    struct stat status = {};
    return fstat(mDescriptor, &status) == 0 ? Store(size, status.st_size) : kErrFileGetSize;
}

VRESULT CFilePort::ReadAt(u64 offset, std::span<u8> bytes) const
{
    return TransferAll(pread, mDescriptor, offset, bytes) ? kOK : kErrFileRead;
}

VRESULT CFilePort::WriteAt(u64 offset, std::span<const u8> bytes)
{
    return TransferAll(pwrite, mDescriptor, offset, bytes) ? kOK : kErrFileWrite;
}

VRESULT CFilePort::Sync()
{
    return fsync(mDescriptor) == 0 ? kOK : kErrFileWrite;
}

} // namespace Tessaro
