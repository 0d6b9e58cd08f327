#pragma once

#include "tessaro/Preset.h"
#include "tessaro/support/RefCounted.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tessaro::Testing {

/// A preset stream in memory, which may live on the stack. Reading and writing each keep their own position, so
/// what was saved can be loaded at once. Its lines in the recording: "stream.Seek(0)", "stream.GetSize()",
/// "stream.Read()", "stream.Write()", "stream.Flush()".
class MemoryStream final : public RefCounted<MemoryStream, IVPresetStream> {
public:
    explicit MemoryStream(std::u16string_view text = {});

    std::u16string Text() const;

    VRESULT Seek(u32 offset) override;
    VRESULT GetSize(u32* bytes) override;
    VRESULT Read(u32 bytes, void* buffer) override;
    VRESULT Write(u32 bytes, const void* buffer) override;
    VRESULT Flush() override;

private:
    std::vector<u8> mBytes;
    size_t mReadPosition = 0;
    size_t mWritePosition = 0;
};

} // namespace Tessaro::Testing
