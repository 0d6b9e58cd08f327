// Files, and buffered streams over them. Numbers are stored little-endian.
#pragma once

#include "tessaro/Preset.h"
#include "tessaro/support/RefCounted.h"

#include <bit>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

static_assert(std::endian::native == std::endian::little, "numbers are stored as they lie in memory");

/// An open file. It has no position of its own; each stream over it keeps one.
class CFilePort {
public:
    enum class Access {
        kRead,
        kWrite,        ///< Creates the file, or empties it.
        kCreateNew,    ///< Reads and writes a file that must not exist yet.
        kCreatePrivate ///< The same, and only its owner may read it.
    };

    CFilePort() = default;
    CFilePort(const CFilePort&) = delete;
    CFilePort& operator=(const CFilePort&) = delete;
    ~CFilePort();

    /// `kErrFileOpen` on failure.
    VRESULT Open(std::u16string_view path, Access access);
    /// Reports a write that failed late. Flush the streams first.
    VRESULT Close();

    VRESULT GetSize(u64* size) const;
    /// Both move all the bytes, or fail.
    VRESULT ReadAt(u64 offset, std::span<u8> bytes) const;
    VRESULT WriteAt(u64 offset, std::span<const u8> bytes);
    /// Waits until what was written is on the disk.
    VRESULT Sync();

private:
    int mDescriptor = -1;
};

/// A stream may live on the stack: its creator's reference keeps it from deleting itself. The port outlives it.
class CReadStream final : public RefCounted<CReadStream, IVPresetStream> {
public:
    explicit CReadStream(CFilePort& port);

    VRESULT Seek(u32 offset) override;
    VRESULT GetSize(u32* bytes) override;
    VRESULT Read(u32 bytes, void* buffer) override;
    VRESULT Write(u32 bytes, const void* buffer) override;
    VRESULT Flush() override;

    u64 Position() const { return mPosition; }

private:
    void FillBuffer();

    CFilePort& mPort;
    u64 mPosition = 0;
    std::vector<u8> mBuffer;
    u64 mBufferOffset = 0;
};

/// The first failure is kept: every later write, and `Flush`, answers it. Nothing is flushed by destruction.
class CWriteStream final : public RefCounted<CWriteStream, IVPresetStream> {
public:
    explicit CWriteStream(CFilePort& port);

    VRESULT Seek(u32 offset) override;
    VRESULT GetSize(u32* bytes) override;
    VRESULT Read(u32 bytes, void* buffer) override;
    VRESULT Write(u32 bytes, const void* buffer) override;
    VRESULT Flush() override;

    u64 Position() const { return mBufferOffset + mBuffer.size(); }

private:
    void WriteThrough(std::span<const u8> bytes);

    CFilePort& mPort;
    std::vector<u8> mBuffer;
    u64 mBufferOffset = 0;
    VRESULT mFailure = kOK;
};

/// A file that takes the place of `path` whole or not at all: it is written beside it, under a name of its own
/// in the same folder, and renamed into place by `Commit` once it is on the disk. Without a successful `Commit`
/// it is removed, at the latest by the destructor, and what was at `path` is untouched. Write through `Port`,
/// or a `CWriteStream` over it.
///
/// The name of its own is ".", the file's name, "~", 16 lowercase hexadecimal digits and ".tessaro-partial". A
/// file name too long for that to fit the folder's limit for one name (255 bytes on most file systems) is cut
/// short to its first bytes, before a character that would not fit whole, so that any file can be replaced.
/// Should the process be killed while it writes, that file stays behind; `Open` removes, in the folder where it
/// writes, every file whose name has exactly that form and whose writer is gone, whatever file it was for.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();

    /// Takes a relative `path` from the working folder, and follows a link at it. Answers `kErrFileOpen`
    /// (0xC00C0001) alike, and changes nothing, when the folder is missing, when `path` names a folder or
    /// anything else that is not a plain file, and when the file is write-protected or its folder may not be
    /// written.
    VRESULT Open(std::u16string_view path);
    CFilePort& Port() { return mPort; }
    /// Flush the streams first. Answers 0 once the bytes and then the new name are on the disk. `kErrFileWrite`
    /// when either could not be made so; where only the folder could not be synced, the file already stands at
    /// `path`, but a crash may still take it back to what was there.
    VRESULT Commit();

private:
    void Discard();

    CFilePort mPort;
    std::filesystem::path mPath;
    std::filesystem::path mTemporaryPath;
};

/// Reads one line of UTF-16 text with its line end, or the first `maxLength` units of a longer one. Fails when
/// there is nothing left to read.
VRESULT VUtilsReadStringFromStream(IVPresetStream& stream, std::u16string& line, size_t maxLength);

} // namespace Tessaro
