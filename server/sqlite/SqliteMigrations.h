#pragma once

#include <string_view>
#include <vector>

#include "server/sqlite/SqliteConnection.h"

namespace mw::server {

struct SqliteMigration {
    int version;
    std::string_view sql;
};

// The numbered schema steps. Each runs once, in its own transaction, and is recorded in
// schema_migrations; a step is never edited once released, only followed by a new one.
class SqliteMigrations {
public:
    static const std::vector<SqliteMigration>& All();
    // Applies the steps the database lacks; returns how many ran.
    static int Apply(SqliteConnection& connection);
};

}  // namespace mw::server
