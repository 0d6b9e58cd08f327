#pragma once

#include "tessaro/LogFileWriter.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/CriticalSection.h"
#include "tessaro/support/RefCounted.h"

#include <optional>
#include <string_view>

namespace Tessaro {

/// Writes little-endian UTF-16 without a byte-order mark. The last `Release` flushes and closes the file.
class CVLogFileWriter final : public RefCounted<CVLogFileWriter, IVLogFileWriter> {
public:
    /// Creates the file, or empties it, and stores how that went. After a failure, and without `result`, there
    /// is no file and every write answers `kErrFileOpen`. With `result` the creator has the first reference,
    /// whatever it says; without, the writer starts with none, and the creator takes the first with `AddRef`.
    CVLogFileWriter(const char16_t* path, VRESULT* result);
    ~CVLogFileWriter();

    VRESULT Write(const char16_t* text, u32 category, const char16_t* prefix) override;
    VRESULT WriteNewLines(u32 count) override;
    VRESULT WriteTabs(u32 count) override;
    VRESULT SetIndent(u32 indent) override;
    VRESULT GetIndent(u32* indent) override;
    VRESULT SetCategoryMask(u32 mask) override;
    VRESULT GetCategoryMask(u32* mask) override;

private:
    VRESULT Repeat(std::u16string_view text, u32 count);
    /// Throws `kErrFileWrite`.
    void Put(std::u16string_view text, u32 count = 1);

    VCriticalSection mLock;
    CFilePort mPort;
    std::optional<CWriteStream> mStream;
    u32 mCategoryMask = 0;
    u32 mIndent = 0;
};

} // namespace Tessaro
