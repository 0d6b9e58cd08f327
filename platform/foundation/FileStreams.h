// Files, and buffered streams over them. Numbers are stored little-endian.
#pragma once

#include "tessaro/Preset.h"
#include "tessaro/support/RefCounted.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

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
    CFilePort& mPort;
    u64 mPosition = 0;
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
    CFilePort& mPort;
    std::vector<u8> mBuffer;
    u64 mBufferOffset = 0;
    VRESULT mFailure = kOK;
};

/// A file that takes the place of `path` whole or not at all: it is written beside it, and renamed by `Commit`.
/// Without a successful `Commit` it is removed, and what was at `path` is untouched.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();

    VRESULT Open(std::u16string_view path);
    CFilePort& Port() { return mPort; }
    /// Flush the streams first.
    VRESULT Commit();

private:
    CFilePort mPort;
    std::u16string mPath;
    std::u16string mTemporaryPath;
};

} // namespace Tessaro
