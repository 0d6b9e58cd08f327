// The SQLite connection behind the registry. Every failure throws `RegistryError`.
#pragma once

#include "tessaro/Types.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace KSB {

class RegistryDatabase {
public:
    /// A text is stored as its UTF-16 bytes, so that it comes back exactly, well formed or not.
    using Cell = std::variant<i64, std::u16string>;

    /// Creates a missing file.
    explicit RegistryDatabase(const std::filesystem::path& file);
    /// Rolls back an open transaction, and empties a file that turned out to be damaged.
    ~RegistryDatabase();

    /// Runs statements that take no parameters.
    void RunScript(const char* sql);

    /// Runs one statement, and answers the first cell of each row that it gives.
    std::vector<Cell> Run(const char* sql, std::initializer_list<Cell> parameters);

private:
    struct Close {
        void operator()(sqlite3* connection) const;
    };

    void Expect(int expected, int status);

    std::unique_ptr<sqlite3, Close> mConnection;
    bool mDamaged = false;
};

} // namespace KSB
