#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/sqlite/SqliteStatement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mw::server {

// One SQLite connection, used by one thread at a time, in WAL mode with full synchronisation
// (a committed transaction survives a power loss). Prepared statements are cached by their text.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs one or more statements without parameters.
    void Exec(std::string_view sql);
    // A cached statement, ready for binding.
    SqliteStatement Prepare(std::string_view sql);
    int64_t LastInsertId() const;
    int Changes() const;

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };

    std::unique_ptr<sqlite3, DbCloser> db_;
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, StmtFinalizer>> statements_;
};

}  // namespace mw::server
