/*
 * Wraps one SQLite connection for scripts and single statements. The results of opening,
 * preparing, binding and stepping go through `Expect`, which throws on an unexpected one and
 * remembers whether the file is damaged. The repair waits for the destructor, when the statements
 * of `Run` have been finalized.
 */
#include "platform/framework/RegistryDatabase.h"

#include "platform/framework/Registry.h"
#include "tessaro/support/Lookup.h"

#include <sqlite3.h>

#include <algorithm>

namespace KSB {
namespace {

using Cell = RegistryDatabase::Cell;

// How long SQLite keeps trying a locked file before the call fails and `Expect` throws.
constexpr int kLockWaitMilliseconds = 3000;

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

int Bind(sqlite3_stmt* statement, int position, const Cell& cell)
{
    // The null last argument means that SQLite does not copy the bytes, so the cell must outlive
    // the statement; in `Run` the caller's parameters do. An empty text still has a non-null
    // `data()`, and is bound as an empty blob, not as NULL.
    if (const auto* text = std::get_if<std::u16string>(&cell))
        return sqlite3_bind_blob64(statement, position, text->data(), text->size() * sizeof(char16_t), nullptr);
    return sqlite3_bind_int64(statement, position, std::get<i64>(cell));
}

Cell FirstCell(sqlite3_stmt* statement)
{
    if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
        return i64{sqlite3_column_int64(statement, 0)};
    const auto* bytes = static_cast<const u8*>(sqlite3_column_blob(statement, 0));
    // Bytes are copied because a blob need not be aligned for `char16_t`. An odd last byte is
    // dropped: 5 bytes give 2 units.
    std::u16string text(static_cast<size_t>(sqlite3_column_bytes(statement, 0)) / sizeof(char16_t), u'\0');
    std::copy_n(bytes, text.size() * sizeof(char16_t), reinterpret_cast<u8*>(text.data()));
    return text;
}

/// Unlike removing the file, this respects the locks of other processes. If it fails, the next visit tries
/// again.
void EmptyDatabase(sqlite3* connection)
{
    // VACUUM cannot run inside a transaction, so an open one is ended first. With the reset flag
    // set, VACUUM leaves an empty database.
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_RESET_DATABASE, 1, nullptr);
    sqlite3_exec(connection, "VACUUM", nullptr, nullptr, nullptr);
}

} // namespace

RegistryDatabase::RegistryDatabase(const std::filesystem::path& file)
{
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.c_str(), &connection);
    // Owned before the check, because a failed open usually leaves a connection too, which must be
    // closed and from which `Expect` reads the message.
    mConnection.reset(connection);
    Expect(SQLITE_OK, status);
    sqlite3_busy_timeout(connection, kLockWaitMilliseconds);
}

RegistryDatabase::~RegistryDatabase()
{
    if (mDamaged)
        EmptyDatabase(mConnection.get());
}

void RegistryDatabase::RunScript(const char* sql)
{
    Expect(SQLITE_OK, sqlite3_exec(mConnection.get(), sql, nullptr, nullptr, nullptr));
}

std::vector<Cell> RegistryDatabase::Run(const char* sql, std::initializer_list<Cell> parameters)
{
    sqlite3_stmt* statement = nullptr;
    Expect(SQLITE_OK, sqlite3_prepare_v2(mConnection.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, Finalize> owner(statement);

    // SQLite counts parameters from 1, hence the increment before use.
    int position = 0;
    for (const Cell& parameter : parameters)
        Expect(SQLITE_OK, Bind(statement, ++position, parameter));

    std::vector<Cell> cells;
    // Stepping is what executes the statement, so even one that gives no rows needs this first
    // step.
    int status = sqlite3_step(statement);
    for (; status == SQLITE_ROW; status = sqlite3_step(statement))
        cells.push_back(FirstCell(statement));
    Expect(SQLITE_DONE, status);
    return cells;
}

void RegistryDatabase::Close::operator()(sqlite3* connection) const
{
    // This refuses to close while a statement is left, which is why `Run` finalizes its own on
    // every way out.
    sqlite3_close(connection);
}

void RegistryDatabase::Expect(int expected, int status)
{
    if (status == expected)
        return;
    if (Tessaro::IsOneOf(status, SQLITE_CORRUPT, SQLITE_NOTADB))
        mDamaged = true;
    throw RegistryError(sqlite3_errmsg(mConnection.get()));
}

} // namespace KSB
