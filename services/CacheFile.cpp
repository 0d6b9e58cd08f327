#include "services/CacheFile.h"

#include "tessaro/FourCCs.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/Exceptions.h"

#include <algorithm>
#include <utility>

namespace Tessaro {
namespace {

constexpr u32 kMagic = FourCC("vpuc");
constexpr i32 kNoBlob = -1;
constexpr u32 kBlobAlignment = 4;

struct FileHeader {
    u32 magic = kMagic;
    u32 version = 0;
    i32 count = 0;
};

struct DirectoryRecord {
    u32 key = 0;
    i32 offset = kNoBlob;
    u32 size = 0;
    u32 reserved = 0;
};

u32 PaddingAfter(u32 size)
{
    return (kBlobAlignment - size % kBlobAlignment) % kBlobAlignment;
}

/// Believes no number in the file before it has held it against the file's length. Throws what is wrong.
class CacheFileReader {
public:
    explicit CacheFileReader(std::u16string_view path)
    {
        Check(mPort.Open(path, CFilePort::Access::kRead));
        Check(mPort.GetSize(&mLength));
    }

    /// The number of records that the directory promises.
    size_t ReadHeader()
    {
        FileHeader header;
        Check(mStream.Read(sizeof header.magic, &header.magic));
        Require(header.magic == kMagic, kErrProfileInvalid);
        Check(mStream.Read(sizeof header.version, &header.version));
        Check(mStream.Read(sizeof header.count, &header.count));
        return std::max(header.count, 0);
    }

    /// One at a time, so that a directory which promises more than the file holds still gives those before.
    DirectoryRecord ReadRecord()
    {
        DirectoryRecord record;
        Claim(mStream.Position(), sizeof record);
        Check(mStream.Read(sizeof record, &record));
        return record;
    }

    /// Whether the blob that `record` names lies within the file, where no record before it has claimed more
    /// than the file holds. A record without a blob always does.
    bool HoldsBlobOf(const DirectoryRecord& record)
    {
        if (!HasBlob(record))
            return true;
        return record.offset >= 0 && TryClaim(record.offset, record.size);
    }

    /// Call only when `HoldsBlobOf(record)`.
    std::optional<std::vector<u8>> ReadBlob(const DirectoryRecord& record) const
    {
        if (!HasBlob(record))
            return std::nullopt;
        std::vector<u8> blob(record.size);
        Check(mPort.ReadAt(record.offset, blob));
        return blob;
    }

private:
    static bool HasBlob(const DirectoryRecord& record) { return record.offset != kNoBlob && record.size != 0; }

    void Claim(u64 offset, u64 size) { Require(TryClaim(offset, size), kErrFileRead); }

    /// The sum counts too, or many records that name the same bytes could ask for any amount of memory. A claim
    /// that is refused counts for nothing.
    bool TryClaim(u64 offset, u64 size)
    {
        if (offset + size > mLength || mClaimed + size > mLength)
            return false;
        mClaimed += size;
        return true;
    }

    CFilePort mPort;
    CReadStream mStream{mPort};
    u64 mLength = 0;
    u64 mClaimed = 0;
};

} // namespace

VRESULT CCacheFile::Load(std::u16string_view path)
{
    Clear();
    return Guarded([&] {
        CacheFileReader reader(path);
        bool damaged = false;
        for (size_t count = reader.ReadHeader(); count > 0; --count) {
            const DirectoryRecord record = reader.ReadRecord();
            // A record whose blob is not in the file is dropped, and those after it are still read.
            if (!reader.HoldsBlobOf(record)) {
                damaged = true;
                continue;
            }
            auto blob = reader.ReadBlob(record);
            if (!mEntries.contains(record.key))
                mEntries.emplace(record.key, Entry{record.size, std::move(blob)});
        }
        Require(!damaged, kErrFileRead);
    });
}

VRESULT CCacheFile::Save(std::u16string_view path) const
{
    return Guarded([&] {
        ReplacementFile file;
        Check(file.Open(path));
        CWriteStream stream(file.Port());
        const FileHeader header = {.count = static_cast<i32>(mEntries.size())};
        Check(stream.Write(sizeof header, &header));
        WriteDirectory(stream);
        WriteBlobs(stream);
        Check(stream.Flush());
        Check(file.Commit());
    });
}

void CCacheFile::Set(u32 key, const u8* data, u32 size)
{
    mEntries[key] = data ? Entry{size, std::vector(data, data + size)} : Entry{size};
}

void CCacheFile::Get(u32 key, u8* data, u32& size) const
{
    const auto found = mEntries.find(key);
    if (found == mEntries.end())
        return;

    const Entry& entry = found->second;
    if (data && entry.blob && size >= entry.size)
        std::ranges::copy(*entry.blob, data);
    size = entry.size;
}

void CCacheFile::WriteDirectory(CWriteStream& stream) const
{
    u64 nextBlob = sizeof(FileHeader) + mEntries.size() * sizeof(DirectoryRecord);
    for (const auto& [key, entry] : mEntries) {
        DirectoryRecord record = {.key = key, .size = entry.size};
        if (entry.blob) {
            Require(std::in_range<i32>(nextBlob), kErrFileWrite);
            record.offset = static_cast<i32>(nextBlob);
            nextBlob += u64{entry.size} + PaddingAfter(entry.size);
        }
        Check(stream.Write(sizeof record, &record));
    }
}

void CCacheFile::WriteBlobs(CWriteStream& stream) const
{
    constexpr u8 kPadding[kBlobAlignment] = {};
    for (const auto& [key, entry] : mEntries) {
        if (!entry.blob)
            continue;
        Check(stream.Write(entry.size, entry.blob->data()));
        Check(stream.Write(PaddingAfter(entry.size), kPadding));
    }
}

} // namespace Tessaro
