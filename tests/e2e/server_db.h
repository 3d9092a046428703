#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>

namespace mw::e2e {

// Reads and writes the in-process server's database behind its back, as a test checks what the
// server keeps or sets a player up.
class ServerDb {
public:
    explicit ServerDb(std::string path) : path_(std::move(path)) {}

    // The first column of the first row; -1 when there is none.
    int64_t Value(const std::string& sql) const {
        sqlite3* db = nullptr;
        int64_t value = -1;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW) {
                value = sqlite3_column_int64(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    }
    void Exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 2000);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

private:
    std::string path_;
};

}  // namespace mw::e2e
