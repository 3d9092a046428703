#pragma once

#include <memory>

#include "server/Storage.h"
#include "server/sqlite/SqliteStorage.h"

namespace mw::server {

class SqliteTransaction : public StorageTransaction {
public:
    SqliteTransaction(std::unique_ptr<SqliteStorage::Lease> lease, TransactionMode mode);
    ~SqliteTransaction() override;

    void Commit() override;
    bool Writable() const override { return mode_ == TransactionMode::Write; }

    int64_t InsertPlayer(const PlayerRecord& record, int64_t now) override;
    std::optional<PlayerRecord> FindPlayer(int64_t uid) override;
    void UpdatePlayer(const PlayerRecord& record) override;

    void InsertSession(const TokenHash& hash, const SessionRecord& session) override;
    std::optional<SessionRecord> FindSession(const TokenHash& hash) override;
    void SetSessionExpiry(const TokenHash& hash, int64_t expiresAt) override;
    int64_t DeleteExpiredSessions(int64_t now) override;

    std::optional<RaceRecord> LastRace() override;
    std::optional<RaceRecord> FindRace(int64_t id) override;
    void InsertRace(const RaceRecord& race) override;
    void UpdateRace(const RaceRecord& race) override;
    std::vector<RaceRecord> RacesBetween(int64_t fromTime, int64_t toTime) override;
    std::vector<RaceRecord> UnfinishedRacesBefore(int64_t time) override;

private:
    void RequireWrite() const;

    std::unique_ptr<SqliteStorage::Lease> lease_;
    TransactionMode mode_;
    bool open_ = false;
};

}  // namespace mw::server
