/*
 * Runs one prepared SQLite statement: parameters are bound first, Step or Run executes it, and the
 * column readers look at the row the last Step reached. A failed bind or step becomes a
 * StorageError carrying SQLite's message for the connection.
 */
#include "server/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include "server/StorageError.h"

namespace mw::server {

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}

// A reset alone keeps the bound values, so they are cleared too; otherwise the next user of the
// cached statement could inherit them.
SqliteStatement::~SqliteStatement() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void SqliteStatement::Check(int rc, const char* what) const {
    if (rc != SQLITE_OK) {
        throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db_));
    }
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer need
    // not outlive it.
    Check(
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
        "bind");
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::span<const unsigned char> bytes) {
    Check(sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT), "bind");
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw StorageError(std::string("step: ") + sqlite3_errmsg(db_));
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

int64_t SqliteStatement::Int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::Double(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its size because fetching may convert the value to UTF-8 and
    // change the byte count. NULL comes back as an empty string; IsNull tells the two apart.
    const auto* text = sqlite3_column_text(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                : std::string();
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

}  // namespace mw::server
