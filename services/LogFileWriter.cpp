#include "services/LogFileWriter.h"

#include "tessaro/support/SizeQuery.h"

namespace Tessaro {
namespace {

constexpr std::u16string_view kTab = u"\t";
constexpr std::u16string_view kLineEnd = u"\r\n";

} // namespace

CVLogFileWriter::CVLogFileWriter(const char16_t* path, VRESULT* result) : RefCounted(result ? 1 : 0)
{
    const auto open = [&] {
        Check(mPort.Open(TextOrEmpty(path), CFilePort::Access::kWrite));
        mStream.emplace(mPort);
    };
    if (result)
        *result = Guarded(open, kErrFileOpen);
}

CVLogFileWriter::~CVLogFileWriter()
{
    if (mStream)
        mStream->Flush();
}

VRESULT CVLogFileWriter::Write(const char16_t* text, u32 category, const char16_t* prefix)
{
    return Guarded([&] {
        const VCriticalSectionLock lock(mLock);
        Require(text, kErrNullArgument);
        Require(mStream.has_value(), kErrFileOpen);
        if ((mCategoryMask & category) == 0)
            return;
        Put(kTab, mIndent);
        Put(TextOrEmpty(prefix));
        Put(text);
        Put(kLineEnd);
    });
}

VRESULT CVLogFileWriter::WriteNewLines(u32 count)
{
    return Repeat(kLineEnd, count);
}

VRESULT CVLogFileWriter::WriteTabs(u32 count)
{
    return Repeat(kTab, count);
}

VRESULT CVLogFileWriter::SetIndent(u32 indent)
{
    const VCriticalSectionLock lock(mLock);
    mIndent = indent;
    return kOK;
}

VRESULT CVLogFileWriter::GetIndent(u32* indent)
{
    const VCriticalSectionLock lock(mLock);
    return Store(indent, mIndent);
}

VRESULT CVLogFileWriter::SetCategoryMask(u32 mask)
{
    const VCriticalSectionLock lock(mLock);
    mCategoryMask = mask;
    return kOK;
}

VRESULT CVLogFileWriter::GetCategoryMask(u32* mask)
{
    const VCriticalSectionLock lock(mLock);
    return Store(mask, mCategoryMask);
}

VRESULT CVLogFileWriter::Repeat(std::u16string_view text, u32 count)
{
    return Guarded([&] {
        const VCriticalSectionLock lock(mLock);
        Require(mStream.has_value(), kErrFileOpen);
        Put(text, count);
    });
}

void CVLogFileWriter::Put(std::u16string_view text, u32 count)
{
    const auto bytes = static_cast<u32>(text.size() * sizeof(char16_t));
    for (; count > 0; --count)
        Require(mStream->Write(bytes, text.data()) == kOK, kErrFileWrite);
}

} // namespace Tessaro
