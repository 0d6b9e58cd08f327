#include "platform/foundation/PathUtilities.h"

#include "platform/system/Machine.h"
#include "tessaro/foundation/StringUtils.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <random>

namespace fs = std::filesystem;

namespace Tessaro::PathUtilities {
namespace {

constexpr char16_t kSeparator = fs::path::preferred_separator;
constexpr size_t kUsualNameLimit = 255;

bool IsInsideACharacter(char byte)
{
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    return (static_cast<unsigned char>(byte) & kContinuationMask) == kContinuation;
}

} // namespace

fs::path ToNative(std::u16string_view path)
{
    return StringUtils::VUTF16ToUTF8(path);
}

std::u16string FromNative(const fs::path& path)
{
    return StringUtils::VUTF8ToUTF16(path.native());
}

std::u16string AddTrailingslash(std::u16string_view path)
{
    std::u16string folder(path);
    if (!folder.empty() && !folder.ends_with(kSeparator))
        folder += kSeparator;
    return folder;
}

std::u16string MakePath(std::u16string_view folder, std::u16string_view name)
{
    std::u16string path = AddTrailingslash(folder).append(name);
    if (ToNative(path).native().size() >= PATH_MAX)
        throw PathUtilsException();
    return path;
}

std::u16string GetFileName(std::u16string_view path)
{
    return FromNative(ToNative(path).filename());
}

std::u16string ZELGetFileExtension(std::u16string_view path)
{
    return FromNative(ToNative(path).extension());
}

std::u16string RemoveExtension(std::u16string_view path)
{
    return FromNative(ToNative(path).replace_extension());
}

std::u16string ZELGetFullFolderPath(std::u16string_view path)
{
    std::error_code ignored;
    return FromNative(fs::absolute(ToNative(path), ignored).parent_path());
}

std::u16string RemovePathNormalization(std::u16string_view path)
{
    // ".." stays: after a link it does not undo the step before it.
    fs::path plain;
    for (const fs::path& step : ToNative(path))
        plain /= step == "." ? fs::path() : step;
    return plain.empty() ? std::u16string(path) : FromNative(plain);
}

std::u16string ZELGetTempFolder()
{
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    return AddTrailingslash(FromNative(error ? "/tmp" : folder));
}

std::u16string ZELGetTempFileName(std::u16string_view folder)
{
    std::random_device entropy;
    const u64 secret = std::uniform_int_distribution<u64>()(entropy);
    return AddTrailingslash(folder) + u"tessaro-" + StringUtils::ToDecimal(secret) + u".tmp";
}

std::u16string GetModuleName()
{
    static const std::u16string name = FromNative(System::ExecutablePath().stem());
    return name;
}

namespace {

// Taken as the library loads, and not at the first call: a child forked while another thread took it would wait
// for ever for it to be taken.
[[maybe_unused]] const std::u16string kModuleNameAtLoad = GetModuleName();

} // namespace

size_t NameLimit(const fs::path& folder)
{
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : kUsualNameLimit;
}

std::string_view StartOfName(std::string_view name, size_t bytes)
{
    bytes = std::max<size_t>(bytes, 1);
    if (name.size() <= bytes)
        return name;
    size_t cut = bytes;
    while (cut > 0 && IsInsideACharacter(name[cut]))
        --cut;
    return name.substr(0, cut > 0 ? cut : bytes);
}

} // namespace Tessaro::PathUtilities
