#include "services/Preferences.h"

#include "platform/foundation/FileLock.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/framework/DirectoryRegistry.h"
#include "services/CacheFile.h"
#include "tessaro/FourCCs.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/Lookup.h"

#include <array>

namespace fs = std::filesystem;

namespace Tessaro {
namespace {

constexpr u32 kDefaultKey = FourCC("vui ");

constexpr std::string_view kLockEnding = ".lock";
/// A lock file whose name would be too long is named by the start of the file's name, this mark and a hash of
/// the whole name in hexadecimal digits.
constexpr char kHashMark = '~';
constexpr std::string_view kDigits = "0123456789abcdef";
constexpr size_t kHashDigits = 16;

/// FNV-1a: the same in every process and every build, as the name of a shared lock must be.
u64 StableHash(std::string_view bytes)
{
    constexpr u64 kOffsetBasis = 0xCBF29CE484222325;
    constexpr u64 kPrime = 0x100000001B3;
    u64 hash = kOffsetBasis;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
    return hash;
}

std::string HashDigits(u64 hash)
{
    std::string digits(kHashDigits, '0');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, hash /= kDigits.size())
        *digit = kDigits[hash % kDigits.size()];
    return digits;
}

/// The file itself, reached through any links, so that every way to it leads to one lock; where a link names
/// nothing, the link, which a set replaces by the file. A pipe, a socket, a device or a folder is left as it
/// is, at once: reading one could wait for ever.
fs::path PreferenceFile()
{
    const std::u16string named =
        mxocore::filesupport::Dir::PrefDir() + PathUtilities::GetModuleName() + u"_ZEL.pref";
    std::error_code error;
    fs::path file = fs::weakly_canonical(PathUtilities::ToNative(named), error);
    Require(!error && file.has_filename(), kErrFileOpen);
    const fs::file_status status = fs::status(file, error);
    Require(!fs::exists(status) || fs::is_regular_file(status), kErrFileOpen);
    return file;
}

/// Beside the file, under its name with ".lock" after, or, where the folder takes no name that long, under a
/// shorter one that every process derives alike.
fs::path LockFileOf(const fs::path& file)
{
    const std::string name = file.filename();
    const size_t limit = PathUtilities::NameLimit(file.parent_path());
    if (name.size() + kLockEnding.size() <= limit)
        return file.parent_path() / (name + std::string(kLockEnding));
    const size_t kept = limit - std::min(limit, sizeof kHashMark + kHashDigits + kLockEnding.size());
    return file.parent_path() / (std::string(PathUtilities::StartOfName(name, kept)) + kHashMark +
                                 HashDigits(StableHash(name)) + std::string(kLockEnding));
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
    if (!fs::exists(PathUtilities::ToNative(path), ignored))
        return kOK;
    Check(ReadThrough(path));
    // A foreign file holds nothing of ours, and a damaged one keeps every entry that is whole.
    const VRESULT loaded = file.Load(path);
    Require(IsOneOf(loaded, kOK, kErrProfileInvalid, kErrFileRead), loaded);
    return loaded;
}

} // namespace

VRESULT SetKeyedPreferenceData(u32 key, const u8* data, u32 size)
{
    return Guarded([&] {
        const fs::path file = PreferenceFile();
        const std::u16string path = PathUtilities::FromNative(file);
        // Held from the load to the save, so that each set sees every key of the one before it.
        FileLock lock;
        Check(lock.Lock(PathUtilities::FromNative(LockFileOf(file))));
        CCacheFile preferences;
        const VRESULT loaded = LoadForChange(preferences, path);
        preferences.Set(key, data, size);
        Check(preferences.Save(path));
        return loaded;
    });
}

VRESULT GetKeyedPreferenceData(u32 key, u8* data, u32* size)
{
    return Guarded([&] {
        CCacheFile preferences;
        Check(preferences.Load(PathUtilities::FromNative(PreferenceFile())));
        preferences.Get(key, data, Required(size));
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
