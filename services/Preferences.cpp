#include "services/Preferences.h"

#include "platform/foundation/PathUtilities.h"
#include "platform/framework/DirectoryRegistry.h"
#include "services/CacheFile.h"
#include "tessaro/FourCCs.h"

namespace Tessaro {
namespace {

constexpr u32 kDefaultKey = FourCC("vui ");

std::u16string PreferenceFilePath()
{
    return mxocore::filesupport::Dir::PrefDir() + PathUtilities::GetModuleName() + u"_ZEL.pref";
}

} // namespace

VRESULT SetKeyedPreferenceData(u32 key, const u8* data, u32 size)
{
    return Guarded([&] {
        const std::u16string path = PreferenceFilePath();
        CCacheFile file;
        std::error_code ignored;
        const bool exists = std::filesystem::exists(PathUtilities::ToNative(path), ignored);
        const VRESULT loaded = exists ? file.Load(path) : kOK;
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
