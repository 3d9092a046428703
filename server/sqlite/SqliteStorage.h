#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"
#include "server/sqlite/SqliteConnection.h"

namespace mw::server {

// The SQLite backend: one file, a pool of connections (one per concurrently running handler),
// migrations applied when it opens.
class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(std::string path);
    ~SqliteStorage() override;

    std::unique_ptr<StorageTransaction> Begin(TransactionMode mode) override;

    // How many migration steps ran when this storage opened.
    int MigrationsApplied() const { return migrationsApplied_; }

    // A connection lent to one transaction; it returns to the pool when the lease ends.
    class Lease {
    public:
        Lease(SqliteStorage& owner, std::unique_ptr<SqliteConnection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqliteConnection& operator*() { return *connection_; }
        SqliteConnection* operator->() { return connection_.get(); }

    private:
        SqliteStorage& owner_;
        std::unique_ptr<SqliteConnection> connection_;
    };

private:
    std::unique_ptr<SqliteConnection> Acquire();
    void Release(std::unique_ptr<SqliteConnection> connection);

    std::string path_;
    int migrationsApplied_ = 0;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

}  // namespace mw::server
