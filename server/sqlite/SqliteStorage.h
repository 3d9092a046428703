#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"
#include "server/sqlite/SqliteConnection.h"

namespace mw::server {

// The SQLite backend: one file, a small pool of connections, migrations applied when it opens.
// At most poolSize transactions run at once and the others wait their turn here: many more
// readers than cores only fight over WAL locks, and SQLite backs off from that by sleeping.
// A thread never begins a second transaction while it holds one.
class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(std::string path, size_t poolSize = DefaultPoolSize());
    static size_t DefaultPoolSize();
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
    size_t poolSize_;
    size_t open_ = 0;  // connections made so far
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

}  // namespace mw::server
