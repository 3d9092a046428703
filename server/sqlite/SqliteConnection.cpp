/*
 * Opens an SQLite database, sets it up for durable use and hands out prepared statements from a
 * cache keyed by their text. The constructor must finish the setup before other code runs SQL, and
 * failures surface as StorageError. The connection owns the compiled statements, so a
 * SqliteStatement from Prepare must not outlive it.
 */
#include "server/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include "server/StorageError.h"

namespace mw::server {

void SqliteConnection::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteConnection::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqliteConnection::SqliteConnection(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Taken over before the result is checked: SQLite usually gives back a handle even when
    // opening fails, and it must be closed too.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        throw StorageError("cannot open database " + path + ": " +
                           (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    }
    sqlite3_extended_result_codes(raw, 1);
    // Waits up to 10 seconds for another connection's lock before reporting busy. Set first, since
    // the switch to WAL below may need a lock.
    sqlite3_busy_timeout(raw, 10000);
    {
        auto mode = Prepare("PRAGMA journal_mode=WAL");
        if (!mode.Step() || mode.Text(0) != "wal") {
            throw StorageError("cannot switch " + path + " to WAL mode");
        }
    }
    // Both settings belong to the connection, so they are made at each opening. Without
    // foreign_keys the ON DELETE rules of the tables would have no effect.
    Exec("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
}

SqliteConnection::~SqliteConnection() {
    // Statements first: closing a connection with live statements leaks it.
    statements_.clear();
    db_.reset();
}

void SqliteConnection::Exec(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_.get());
        sqlite3_free(error);
        throw StorageError(message);
    }
}

// The same text gives the same compiled statement, so two users of one text at a time would share
// its bindings and position. Only the first statement in the text is compiled; scripts belong in
// Exec.
SqliteStatement SqliteConnection::Prepare(std::string_view sql) {
    auto it = statements_.find(std::string(sql));
    if (it == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            throw StorageError(std::string("prepare: ") + sqlite3_errmsg(db_.get()));
        }
        it = statements_
                 .emplace(std::string(sql), std::unique_ptr<sqlite3_stmt, StmtFinalizer>(stmt))
                 .first;
    }
    return SqliteStatement(db_.get(), it->second.get());
}

int64_t SqliteConnection::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_.get());
}

// Counts the rows of the latest INSERT, UPDATE or DELETE, without those changed by foreign key
// actions. Read it before running another one.
int SqliteConnection::Changes() const {
    return sqlite3_changes(db_.get());
}

}  // namespace mw::server
