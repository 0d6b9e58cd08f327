/*
 * Maps the tree of keys onto two SQLite tables: `keys`, whose rows point to their parent, and
 * `entries`, which holds values by owner and name. A transaction opens a connection of its own and
 * begins at once; the keys it hands out are just a pointer to that connection and a row id.
 * Changes made through them last only if `Commit` is called before the transaction is destroyed.
 */
#include "platform/framework/Registry.h"

#include "platform/foundation/PathUtilities.h"
#include "platform/framework/DirectoryRegistry.h"
#include "platform/framework/RegistryDatabase.h"

#include <algorithm>
#include <utility>

namespace KSB {
namespace {

using Cell = RegistryDatabase::Cell;

constexpr char kFileName[] = "Registry.sqlite";
// The row that `kBeginWriting` inserts without a parent; other keys descend from it.
constexpr i64 kRootID = 0;

// Asks for a table at once, so that the view is fixed from here on.
constexpr char kBeginReading[] = "BEGIN; SELECT id FROM keys LIMIT 1;";

// A new key's id is above all others, which gives subkeys their order.
constexpr char kBeginWriting[] = R"(
    PRAGMA foreign_keys = ON;
    PRAGMA synchronous = NORMAL;
    BEGIN IMMEDIATE;
    CREATE TABLE IF NOT EXISTS keys (
        id INTEGER PRIMARY KEY,
        parent INTEGER REFERENCES keys ON DELETE CASCADE,
        name BLOB,
        UNIQUE (parent, name));
    CREATE TABLE IF NOT EXISTS entries (
        owner INTEGER REFERENCES keys ON DELETE CASCADE,
        name BLOB,
        data,
        PRIMARY KEY (owner, name));
    INSERT OR IGNORE INTO keys (id) VALUES (0);
)";

constexpr char kSelectValue[] = "SELECT data FROM entries WHERE owner = ? AND name = ?";
// Replacing relies on the primary key (owner, name): a second store overwrites the first, even
// with a value of the other type, since the `data` column has no declared type.
constexpr char kStoreValue[] = "INSERT OR REPLACE INTO entries (owner, name, data) VALUES (?, ?, ?)";

/// The key names of a path, without the empty ones that doubled or outer backslashes leave.
std::vector<std::u16string> NamesIn(std::u16string_view path)
{
    std::vector<std::u16string> names;
    while (!path.empty()) {
        // For `A\\B\` the ends found are 1, 0 and 1, which gives "A" and "B". Both uses of `min`
        // cover the last name, after which no backslash follows.
        const size_t end = std::min(path.find(u'\\'), path.size());
        if (end != 0)
            names.emplace_back(path.substr(0, end));
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return names;
}

template <class T>
std::optional<T> First(const std::vector<Cell>& cells)
{
    // No row and a cell of the other type both end as a null pointer, and so as nothing.
    const T* value = cells.empty() ? nullptr : std::get_if<T>(&cells.front());
    return value ? std::optional(*value) : std::nullopt;
}

std::filesystem::path RegistryFile()
{
    // `PrefDir` also creates the folder, which SQLite would not do when it creates the file.
    return Tessaro::PathUtilities::ToNative(mxocore::filesupport::Dir::PrefDir()) / kFileName;
}

} // namespace

std::u16string GetRegistryBaseKey()
{
    return u"Software\\Tessaro\\";
}

std::optional<RegistryKey> RegistryKey::Open(std::u16string_view path) const
{
    std::optional key = *this;
    // Once a name is not found, the key stays empty for the rest of the path. An empty path gives
    // this key itself.
    for (const std::u16string& name : NamesIn(path))
        key = key ? key->FindSubkey(name) : std::nullopt;
    return key;
}

RegistryKey RegistryKey::Create(std::u16string_view path)
{
    RegistryKey key = *this;
    for (const std::u16string& name : NamesIn(path)) {
        // An existing key makes the insert a no-op through UNIQUE (parent, name), so the lookup
        // that follows finds the id in either case.
        mDatabase->Run("INSERT OR IGNORE INTO keys (parent, name) VALUES (?, ?)", {key.mID, name});
        key = key.FindSubkey(name).value();
    }
    return key;
}

void RegistryKey::Delete(std::u16string_view path)
{
    if (const auto key = Open(path))
        mDatabase->Run("DELETE FROM keys WHERE id = ?", {key->mID});
}

std::vector<RegistryKey> RegistryKey::Subkeys() const
{
    std::vector<RegistryKey> subkeys;
    for (const Cell& id : mDatabase->Run("SELECT id FROM keys WHERE parent = ? ORDER BY id", {mID}))
        subkeys.push_back({*mDatabase, std::get<i64>(id)});
    return subkeys;
}

std::optional<u32> RegistryKey::GetNumber(std::u16string_view name) const
{
    const auto number = First<i64>(mDatabase->Run(kSelectValue, {mID, std::u16string(name)}));
    // A stored -1 or 4294967296 gives nothing instead of wrapping round.
    return number && std::in_range<u32>(*number) ? std::optional<u32>(*number) : std::nullopt;
}

std::optional<std::u16string> RegistryKey::GetText(std::u16string_view name) const
{
    return First<std::u16string>(mDatabase->Run(kSelectValue, {mID, std::u16string(name)}));
}

void RegistryKey::SetNumber(std::u16string_view name, u32 value)
{
    mDatabase->Run(kStoreValue, {mID, std::u16string(name), i64{value}});
}

void RegistryKey::SetText(std::u16string_view name, std::u16string_view value)
{
    mDatabase->Run(kStoreValue, {mID, std::u16string(name), std::u16string(value)});
}

std::optional<RegistryKey> RegistryKey::FindSubkey(std::u16string_view name) const
{
    const auto id = First<i64>(
        mDatabase->Run("SELECT id FROM keys WHERE parent = ? AND name = ?", {mID, std::u16string(name)}));
    return id ? std::optional(RegistryKey(*mDatabase, *id)) : std::nullopt;
}

RegistryTransaction::RegistryTransaction(Access access)
    : mDatabase(std::make_unique<RegistryDatabase>(RegistryFile()))
{
    // BEGIN IMMEDIATE takes the write lock here, so waiting for another writer happens now and not
    // at the first change. If the script throws, `mDatabase` is already built and its destructor
    // still runs.
    mDatabase->RunScript(access == Access::kRead ? kBeginReading : kBeginWriting);
}

// Defined here because `unique_ptr` needs the complete `RegistryDatabase` to delete it.
RegistryTransaction::~RegistryTransaction() = default;

RegistryKey RegistryTransaction::Root()
{
    return {*mDatabase, kRootID};
}

void RegistryTransaction::Commit()
{
    mDatabase->RunScript("COMMIT");
}

} // namespace KSB
