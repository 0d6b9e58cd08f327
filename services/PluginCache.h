#pragma once

#include "platform/framework/Registry.h"
#include "services/PluginFolder.h"

#include <functional>

namespace Tessaro {

/// What a scan learnt, kept in the registry so that the next start need load no library: one key for the
/// language and the host's cache key, and below it one for each library.
///
/// A cache is written whole or not at all, and read as it stood at one moment, so processes may start at the
/// same time. No failure is reported: it only costs a scan.
class PluginCache {
public:
    struct Layout {
        std::u16string_view rootKey;
        u32 version;
        std::u16string_view appRootValue;
        std::u16string_view recordKey;
    };

    constexpr explicit PluginCache(const Layout& layout) : mLayout(layout) {}

    /// The records in the order of the scan. Nothing when the cache is stale or `read` throws.
    ///
    /// The cache is stale, too, once something that the black lists kept out of the scan is no longer on them,
    /// and when a record names a library that is not among those the folder lists, which no scan of it can have
    /// found: one in a folder below it, say, or reached through a link; and when the key of a library holds
    /// more than its one record. What has been put on the black lists since is for the caller to drop.
    template <class Record>
    std::optional<std::vector<Record>> Read(const PluginFolder& folder,
                                            Record (*read)(const KSB::RegistryKey&)) const
    {
        std::vector<Record> records;
        const auto readRecord = [&](const KSB::RegistryKey& key) {
            records.push_back(read(key));
            return folder.Listed(records.back().libraryPath);
        };
        if (!ReadKeys(folder, readRecord))
            return std::nullopt;
        return records;
    }

    /// A record has a `libraryPath`. Changes nothing when `write` throws.
    template <class Record>
    void Write(const PluginFolder& folder, const std::vector<Record>& records,
               void (*write)(KSB::RegistryKey, const Record&)) const
    {
        WriteKeys(folder, [&](KSB::RegistryKey cache) {
            for (const Record& record : records)
                write(cache.Create(RecordPath(record.libraryPath)), record);
        });
    }

    /// Wipes the caches of every language and cache key, and leaves this one holding only its version.
    void Clear() const;

private:
    std::u16string RootPath() const;
    std::u16string CachePath() const;
    std::u16string RecordPath(std::u16string_view libraryPath) const;

    bool IsCurrent(const KSB::RegistryKey& cache, const PluginFolder& folder) const;
    /// `readRecord` answers whether the record may be used.
    bool ReadKeys(const PluginFolder& folder,
                  const std::function<bool(const KSB::RegistryKey&)>& readRecord) const;
    void WriteKeys(const PluginFolder& folder, const std::function<void(KSB::RegistryKey)>& writeRecords) const;
    void Rebuild(const std::u16string& wipedPath, const std::function<void(KSB::RegistryKey)>& fill) const;

    Layout mLayout;
};

} // namespace Tessaro
