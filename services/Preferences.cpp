#include "services/Preferences.h"

#include "platform/foundation/PathUtilities.h"
#include "platform/framework/DirectoryRegistry.h"
#include "services/CacheFile.h"
#include "tessaro/FourCCs.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/Lookup.h"

#include <array>

namespace Tessaro {
namespace {

constexpr u32 kDefaultKey = FourCC("vui ");

std::u16string PreferenceFilePath()
{
    return mxocore::filesupport::Dir::PrefDir() + PathUtilities::GetModuleName() + u"_ZEL.pref";
}

/// Whether every byte of the file can be read, whatever they say.
VRESULT ReadThrough(std::u16string_view path)
{
    constexpr size_t kChunk = size_t{64} * 1024;
    return Guarded([&] {
        CFilePort port;
        Check(port.Open(path, CFilePort::Access::kRead));
        u64 length = 0;
        Check(port.GetSize(&length));
        std::vector<u8> chunk(std::min<u64>(length, kChunk));
        for (u64 offset = 0; offset < length; offset += chunk.size())
            Check(port.ReadAt(offset, std::span(chunk).first(std::min<u64>(length - offset, chunk.size()))));
    });
}

/// Loads what can be read of the file, and answers why not all of it could. Throws when rewriting the file
/// would lose what it holds: when it exists but cannot be read at all.
VRESULT LoadForChange(CCacheFile& file, const std::u16string& path)
{
    std::error_code ignored;
    if (!std::filesystem::exists(PathUtilities::ToNative(path), ignored))
        return kOK;
    Check(ReadThrough(path));
    // A foreign file holds nothing of ours, and a damaged one keeps the entries before the damage.
    const VRESULT loaded = file.Load(path);
    Require(IsOneOf(loaded, kOK, kErrProfileInvalid, kErrFileRead), loaded);
    return loaded;
}

} // namespace

VRESULT SetKeyedPreferenceData(u32 key, const u8* data, u32 size)
{
    return Guarded([&] {
        const std::u16string path = PreferenceFilePath();
        CCacheFile file;
        const VRESULT loaded = LoadForChange(file, path);
        file.Set(key, data, size);
        Check(file.Save(path));
        return loaded;
    });
}

VRESULT GetKeyedPreferenceData(u32 key, u8* data, u32* size)
{
    return Guarded([&] {
        CCacheFile file;
        Check(file.Load(PreferenceFilePath()));
        file.Get(key, data, Required(size));
    });
}

VRESULT SetPreferenceData(const u8* data, u32 size)
{
    return SetKeyedPreferenceData(kDefaultKey, data, size);
}

VRESULT GetPreferenceData(u8* data, u32* size)
{
    return GetKeyedPreferenceData(kDefaultKey, data, size);
}

} // namespace Tessaro
