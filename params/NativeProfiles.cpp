#include "params/NativeProfiles.h"

#include "platform/foundation/PathUtilities.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

NativeProfiles::NativeProfiles(IVWriter& writer)
    : mConverter(Fetch(&writer, &IVWriter::GetNativeProfileConverter))
{
}

HostResult NativeProfiles::CountNativeProfileExtensions(exPrivateCountNativeProfileExtensionsRec& record) const
{
    if (!mConverter)
        return kHostUnsupported;
    u32 count = 0;
    const VRESULT result = mConverter->GetExtensionCount(&count);
    record.count = count;
    return result == kOK ? kHostOK : kHostUnsupported;
}

HostResult NativeProfiles::GetNativeProfileExtension(exPrivateGetNativeProfileExtensionRec& record) const
{
    const auto extension = GetNativeProfileExtensionAt(record.index);
    if (!extension)
        return kHostFailed;
    record.length = static_cast<u32>(extension->size());
    CopyText(*extension, record.buffer);
    return kHostOK;
}

bool NativeProfiles::IsNativeProfileFile(std::u16string_view path) const
{
    const std::u16string dotted = PathUtilities::ZELGetFileExtension(path);
    if (dotted.empty())
        return false;
    for (u32 index = 0, count = NativeProfileExtensionCount(); index < count; ++index) {
        const auto native = GetNativeProfileExtensionAt(index);
        if (native && (dotted == *native || dotted == u'.' + *native))
            return true;
    }
    return false;
}

VRESULT NativeProfiles::ConvertToPreset(const std::u16string& path, CWriteStream& target) const
{
    return mConverter->ConvertToPreset(path.c_str(), &target);
}

u32 NativeProfiles::NativeProfileExtensionCount() const
{
    return ValueOr(0, mConverter, &IVNativeProfileConverter::GetExtensionCount);
}

std::optional<std::u16string> NativeProfiles::GetNativeProfileExtensionAt(u32 index) const
{
    if (!mConverter)
        return std::nullopt;
    std::u16string extension;
    const VRESULT result = AskText(extension, [&](char16_t* buffer, u32* length) {
        const VRESULT answer = mConverter->GetExtension(index, buffer, length);
        if (!buffer)
            Check(answer);
        return answer;
    });
    return result == kOK ? std::optional(extension) : std::nullopt;
}

} // namespace ZELWrapper
