// The registry: a tree of keys with named values, which outlives the process. It is one file in `PrefDir()`.
#pragma once

#include "tessaro/Types.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace KSB {

class RegistryDatabase;

/// What every operation throws when the file cannot be used: damaged, read-only, or locked for too long.
/// The registry holds only what can be found out again, so a damaged one is emptied for the next transaction.
class RegistryError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The path of the key under which the application keeps its own. Ends with a backslash.
std::u16string GetRegistryBaseKey();

/// A key, usable while its transaction lives. Paths are relative, with backslashes between the names. Names are
/// compared exactly.
class RegistryKey {
public:
    std::optional<RegistryKey> Open(std::u16string_view path) const;
    /// Creates the keys of `path` that are missing.
    RegistryKey Create(std::u16string_view path);
    /// Deletes the key, if there is one, with everything below it.
    void Delete(std::u16string_view path);

    /// In the order in which they were created.
    std::vector<RegistryKey> Subkeys() const;

    /// Nothing when the value is missing or of the other type, or is a number that does not fit.
    std::optional<u32> GetNumber(std::u16string_view name) const;
    std::optional<std::u16string> GetText(std::u16string_view name) const;

    void SetNumber(std::u16string_view name, u32 value);
    void SetText(std::u16string_view name, std::u16string_view value);

private:
    friend class RegistryTransaction;

    RegistryKey(RegistryDatabase& database, i64 id) : mDatabase(&database), mID(id) {}

    std::optional<RegistryKey> FindSubkey(std::u16string_view name) const;

    RegistryDatabase* mDatabase;
    i64 mID;
};

/// One visit to the registry, by one thread. It sees no change that another makes meanwhile, and others see its
/// own changes all at once, after `Commit`, or never. Keep it short: other processes wait for it.
class RegistryTransaction {
public:
    enum class Access {
        kRead, ///< Throws, too, when nothing was ever written.
        kWrite
    };

    explicit RegistryTransaction(Access access);
    ~RegistryTransaction();

    RegistryKey Root();
    void Commit();

private:
    std::unique_ptr<RegistryDatabase> mDatabase;
};

} // namespace KSB
