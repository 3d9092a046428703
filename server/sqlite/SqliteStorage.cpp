/*
 * Lends pooled SQLite connections to transactions. Begin takes one through Acquire, wraps it in a
 * Lease and hands that to a SqliteTransaction; destroying the lease puts the connection back
 * through Release and wakes a waiter. The mutex guards idle_ and open_, which together decide
 * whether a caller reuses a connection, opens one or waits.
 */
#include "server/sqlite/SqliteStorage.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "server/sqlite/SqliteMigrations.h"
#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

size_t SqliteStorage::DefaultPoolSize() {
    // hardware_concurrency may return 0, which still gives 8; 16 threads give 32.
    return std::max<size_t>(8, 2 * std::thread::hardware_concurrency());
}

SqliteStorage::SqliteStorage(std::string path, size_t poolSize)
    : path_(std::move(path)), poolSize_(std::max<size_t>(1, poolSize)) {
    auto first = std::make_unique<SqliteConnection>(path_);
    // Runs before the pool can open a second connection, so later ones start on the migrated
    // schema.
    migrationsApplied_ = SqliteMigrations::Apply(*first);
    idle_.push_back(std::move(first));
    open_ = 1;
}

SqliteStorage::~SqliteStorage() = default;

std::unique_ptr<SqliteConnection> SqliteStorage::Acquire() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return !idle_.empty() || open_ < poolSize_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    // The slot is counted before the lock is dropped, so opening the file does not hold up other
    // callers and they still cannot exceed poolSize_. A failed open gives the slot back.
    ++open_;
    lock.unlock();
    try {
        return std::make_unique<SqliteConnection>(path_);
    } catch (...) {
        lock.lock();
        --open_;
        released_.notify_one();
        throw;
    }
}

void SqliteStorage::Release(std::unique_ptr<SqliteConnection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    released_.notify_one();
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
