#include "server/sqlite/SqliteStorage.h"

#include <utility>

#include "server/sqlite/SqliteMigrations.h"
#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

SqliteStorage::SqliteStorage(std::string path) : path_(std::move(path)) {
    auto first = std::make_unique<SqliteConnection>(path_);
    migrationsApplied_ = SqliteMigrations::Apply(*first);
    idle_.push_back(std::move(first));
}

SqliteStorage::~SqliteStorage() = default;

std::unique_ptr<SqliteConnection> SqliteStorage::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    return std::make_unique<SqliteConnection>(path_);
}

void SqliteStorage::Release(std::unique_ptr<SqliteConnection> connection) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
}

SqliteStorage::Lease::Lease(SqliteStorage& owner, std::unique_ptr<SqliteConnection> connection)
    : owner_(owner), connection_(std::move(connection)) {}

SqliteStorage::Lease::~Lease() {
    owner_.Release(std::move(connection_));
}

std::unique_ptr<StorageTransaction> SqliteStorage::Begin(TransactionMode mode) {
    auto lease = std::make_unique<Lease>(*this, Acquire());
    return std::make_unique<SqliteTransaction>(std::move(lease), mode);
}

}  // namespace mw::server
