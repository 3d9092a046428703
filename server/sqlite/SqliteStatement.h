#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace mw::server {

// A prepared statement borrowed from a connection's cache. Parameters are 1-based, columns
// 0-based, as in SQLite. The statement is reset when the handle goes away, so a cached statement
// never holds a read lock past its use.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& BindBlob(int index, std::span<const unsigned char> bytes);

    // True while a row is available; false when done. Throws StorageError on failure.
    bool Step();
    // Steps a statement that returns no rows.
    void Run();

    int64_t Int64(int column) const;
    double Double(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    void Check(int rc, const char* what) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_;  // owned by the connection's cache
};

}  // namespace mw::server
