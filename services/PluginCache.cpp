#include "services/PluginCache.h"

#include "platform/foundation/PathUtilities.h"
#include "platform/framework/Application.h"
#include "platform/framework/DirectoryRegistry.h"
#include "services/Blacklists.h"
#include "services/CacheValues.h"
#include "services/Diagnostics.h"

#include <algorithm>

namespace Tessaro {
namespace {

using KSB::RegistryKey;
using KSB::RegistryTransaction;

constexpr std::u16string_view kVersion = u"Version";
constexpr std::u16string_view kModTime = u"ModTime";
// A folder that is moved keeps its times, but the paths of its libraries change.
constexpr std::u16string_view kFolder = u"Folder";
constexpr std::u16string_view kExcludedLibraries = u"ExcludedLibraries";
constexpr std::u16string_view kExcludedFormats = u"ExcludedFormats";

// No path or name holds it.
constexpr char16_t kExclusionTerminator = u'\0';

bool AllStillExcluded(const RegistryKey& cache, std::u16string_view name,
                      bool (*isBlacklisted)(std::u16string_view))
{
    return std::ranges::all_of(SplitList(cache.GetText(name).value_or(u""), kExclusionTerminator),
                               isBlacklisted);
}

/// Whether the keys of a library hold its record key alone, with no key below it, as `Write` leaves it. Earlier
/// writers put a library whose name holds a backslash below the key of another, whose record then hid it.
bool HoldsOneRecord(const std::vector<RegistryKey>& records)
{
    return records.size() == 1 && records.front().Subkeys().empty();
}

} // namespace

void PluginCache::Clear() const
{
    Rebuild(RootPath(), [](RegistryKey) {});
}

std::u16string PluginCache::RootPath() const
{
    return KSB::GetRegistryBaseKey().append(mLayout.rootKey);
}

std::u16string PluginCache::CachePath() const
{
    return RootPath() + u"\\64\\" + KSB::GetLanguageString() + u'\\' + ZELWrapper::GetPluginCacheKey();
}

// A backslash parts the names of a key path, and a file's name holds no slash; so a library's key takes the
// name of the library with a slash for each backslash, and no two libraries share a key.
std::u16string PluginCache::RecordPath(std::u16string_view libraryPath) const
{
    std::u16string name = PathUtilities::GetFileName(libraryPath);
    std::ranges::replace(name, u'\\', u'/');
    return name.append(u"\\").append(mLayout.recordKey);
}

bool PluginCache::IsCurrent(const RegistryKey& cache, const PluginFolder& folder) const
{
    return cache.GetNumber(kVersion) == mLayout.version &&
           cache.GetText(mLayout.appRootValue) == mxocore::filesupport::Dir::AppDir() &&
           cache.GetText(kFolder) == folder.Path() && folder.Stamp() &&
           cache.GetText(kModTime) == folder.Stamp() &&
           AllStillExcluded(cache, kExcludedLibraries, ZELWrapper::IsPluginBlacklisted) &&
           AllStillExcluded(cache, kExcludedFormats, ZELWrapper::IsPluginFormatBlacklisted);
}

bool PluginCache::ReadKeys(const PluginFolder& folder,
                           const std::function<bool(const RegistryKey&)>& readRecord) const
{
    try {
        RegistryTransaction registry(RegistryTransaction::Access::kRead);
        const auto cache = registry.Root().Open(CachePath());
        if (!cache || !IsCurrent(*cache, folder))
            return false;
        for (const RegistryKey& library : cache->Subkeys()) {
            const auto records = library.Subkeys();
            if (!records.empty() && (!HoldsOneRecord(records) || !readRecord(records.front())))
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void PluginCache::WriteKeys(const PluginFolder& folder,
                            const std::function<void(RegistryKey)>& writeRecords) const
{
    const auto stamp = folder.StampAfterScan();
    if (!stamp)
        return;
    // Another process may have filled the key since this one wiped it.
    Rebuild(CachePath(), [&](RegistryKey cache) {
        writeRecords(cache);
        cache.SetText(mLayout.appRootValue, mxocore::filesupport::Dir::AppDir());
        cache.SetText(kFolder, folder.Path());
        cache.SetText(kExcludedLibraries, JoinList(folder.ExcludedLibraries(), kExclusionTerminator));
        cache.SetText(kExcludedFormats, JoinList(folder.ExcludedFormats(), kExclusionTerminator));
        cache.SetText(kModTime, *stamp);
    });
}

void PluginCache::Rebuild(const std::u16string& wipedPath, const std::function<void(RegistryKey)>& fill) const
{
    try {
        RegistryTransaction registry(RegistryTransaction::Access::kWrite);
        registry.Root().Delete(wipedPath);
        RegistryKey cache = registry.Root().Create(CachePath());
        cache.SetNumber(kVersion, mLayout.version);
        fill(cache);
        registry.Commit();
    } catch (const std::exception& error) {
        Trace(std::string("Plug-in cache not written: ") + error.what());
    }
}

} // namespace Tessaro
