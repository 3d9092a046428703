/*
 * Carries out storage calls within one SQLite transaction on a single leased connection. A caller
 * gets it from SqliteStorage::Begin, reads and writes through it, and calls Commit to keep the
 * changes; destroying it uncommitted rolls them back. The mode chosen at the start decides how
 * SQLite begins the transaction and what RequireWrite lets through.
 */
#pragma once

#include <memory>

#include "server/Storage.h"
#include "server/sqlite/SqliteStorage.h"

namespace mw::server {

// A live object takes up one of the pool's connections, even after Commit, until it is destroyed.
// Keep its scope short: once the pool is used up, Begin waits without a timeout, so a thread that
// starts a second transaction while holding one can block itself for good.
class SqliteTransaction : public StorageTransaction {
public:
    // Takes over the lease and begins at once, so a constructed object already has an open
    // transaction. A failing BEGIN leaves as an exception and no object exists.
    SqliteTransaction(std::unique_ptr<SqliteStorage::Lease> lease, TransactionMode mode);
    // Rolls back when Commit was not called or did not succeed, so an early return or an exception
    // in the caller drops the changes.
    ~SqliteTransaction() override;

    // Succeeds at most once: a second call finds open_ false and throws StorageError.
    void Commit() override;
    // Reports the mode only, so it stays true for a write transaction that has already committed.
    bool Writable() const override { return mode_ == TransactionMode::Write; }

    // The uid inside the record is not written; use the returned id for the new player. The time
    // goes into created_at.
    int64_t InsertPlayer(const PlayerRecord& record, int64_t now) override;
    // Empty when no player has this uid.
    std::optional<PlayerRecord> FindPlayer(int64_t uid) override;
    // Overwrites all ten fields after the uid, not just changed ones. A record read in an earlier
    // transaction would therefore undo what others have stored since; read it in the same write
    // transaction. created_at is left as it was.
    void UpdatePlayer(const PlayerRecord& record) override;
    std::optional<int64_t> FindPlayerByName(const std::string& name) override;

    void InsertAccount(const AccountRecord& account) override;
    std::optional<AccountRecord> FindAccount(int64_t uid) override;
    std::optional<AccountRecord> FindAccountByEmail(const std::string& email) override;
    void UpdateAccount(const AccountRecord& account) override;

    void InsertAccountToken(const TokenHash& hash, const AccountTokenRecord& token) override;
    std::optional<AccountTokenRecord> FindAccountToken(const TokenHash& hash) override;
    void DeleteAccountToken(const TokenHash& hash) override;
    void DeleteAccountTokens(int64_t uid, AccountTokenKind kind) override;
    int64_t DeleteExpiredAccountTokens(int64_t now) override;

    bool UseNonce(const std::string& nonce, int64_t expiresAt) override;
    int64_t DeleteExpiredNonces(int64_t now) override;
    std::optional<int64_t> FindPlatformLogin(const std::string& platformUserId) override;
    void InsertPlatformLogin(const std::string& platformUserId, int64_t uid) override;

    void SetPushToken(int64_t uid, const std::string& token, bool active, int64_t now) override;

    void InsertSession(const TokenHash& hash, const SessionRecord& session) override;
    // Finds the session whatever its expiry, so the caller must compare expiresAt with the current
    // time. An expired session still turns up until DeleteExpiredSessions removes it.
    std::optional<SessionRecord> FindSession(const TokenHash& hash) override;
    // A hash without a session changes nothing and is not reported.
    void SetSessionExpiry(const TokenHash& hash, int64_t expiresAt) override;
    // Returns how many sessions were removed.
    int64_t DeleteExpiredSessions(int64_t now) override;
    void DeleteSessionsOf(int64_t uid) override;

    // The race with the highest id, which is not necessarily the latest by time; empty when there
    // are no races.
    std::optional<RaceRecord> LastRace() override;
    std::optional<RaceRecord> FindRace(int64_t id) override;
    // Stores race.id as given, unlike InsertPlayer, so the caller has to choose an unused id.
    void InsertRace(const RaceRecord& race) override;
    // Rewrites each stored field except the id, including the seeds and entries, so pass a
    // complete record. An id that is not stored changes nothing and raises no error.
    void UpdateRace(const RaceRecord& race) override;
    void DeleteRace(int64_t id) override;
    // Includes fromTime and leaves out toTime, so adjoining ranges such as 0 to 100 and 100 to 200
    // share no race.
    std::vector<RaceRecord> RacesBetween(int64_t fromTime, int64_t toTime) override;
    std::vector<RaceRecord> UnfinishedRacesBefore(int64_t time) override;
    // Both ends are included, unlike in RacesBetween: 5 to 7 covers ids 5, 6 and 7.
    std::vector<RaceRecord> RacesWithIds(int64_t fromId, int64_t toId) override;
    void InsertRaceEntry(const RaceEntryRecord& entry) override;
    std::optional<RaceEntryRecord> FindRaceEntry(int64_t runnerId) override;
    void DeleteRaceEntry(int64_t runnerId) override;
    std::vector<RaceEntryRecord> RaceEntriesOf(int64_t raceId) override;
    std::optional<RaceOfferRecord> FindRaceOffer(int64_t uid) override;
    void SetRaceOffer(int64_t uid, const RaceOfferRecord& offer) override;
    void DeleteRaceOffer(int64_t uid) override;
    void InsertPlayerMessage(int64_t uid, const PlayerMessageRecord& message) override;
    bool HasPlayerMessages(int64_t uid) override;
    std::vector<PlayerMessageRecord> TakePlayerMessages(int64_t uid) override;

    int32_t KennelCount(int64_t uid) override;
    int32_t StorageSize(int64_t uid) override;
    std::vector<RunnerRecord> RunnersOf(int64_t uid) override;
    int64_t InsertRunner(const RunnerRecord& runner) override;
    std::vector<std::pair<RunnerRecord, std::string>> RunnersEnteredIn(int64_t raceId) override;
    std::vector<ItemRecord> ItemsOf(int64_t uid) override;
    int64_t InsertItem(const ItemRecord& item) override;
    std::vector<EquipmentRecord> EquipmentOf(int64_t uid) override;
    int64_t InsertEquipment(const EquipmentRecord& piece) override;
    void SetKennelCount(int64_t uid, int32_t kennels) override;
    std::optional<RunnerRecord> FindRunner(int64_t id) override;
    void UpdateRunner(const RunnerRecord& runner) override;
    int32_t RunnerCount(int64_t uid, bool everOwned) override;
    std::optional<ItemRecord> FindItem(int64_t id) override;
    void SetItemQuantity(int64_t id, int64_t quantity) override;
    void UnequipAll(int64_t runnerId) override;
    std::optional<KennelQuote> FindKennelQuote(int64_t uid) override;
    void SetKennelQuote(int64_t uid, const KennelQuote& quote) override;
    void DeleteKennelQuote(int64_t uid) override;
    std::optional<EquipmentRecord> FindEquipment(int64_t id) override;
    bool MoveEquipment(int64_t id, int64_t fromRunner, int64_t toRunner,
                       int64_t lastEquip) override;
    bool DeleteStoredEquipment(int64_t id, int64_t uid) override;
    bool SpendItem(int64_t id, int64_t amount) override;
    void AddToItemStack(int64_t uid, int32_t itemId, int64_t amount) override;
    bool GrowStorage(int64_t uid, int32_t fromSize) override;
    int64_t InsertCrafting(const CraftingRecord& crafting) override;
    std::optional<CraftingRecord> TakeCrafting(int64_t uid, int64_t at) override;
    std::optional<MarketListRecord> FindMarketList(int64_t uid) override;
    void SetMarketList(int64_t uid, const MarketListRecord& list) override;
    void InsertRunnerStart(int64_t runnerId, const RunnerStart& start) override;
    std::vector<RunnerStart> RunnerStartsOf(int64_t runnerId) override;

    void SetStud(const StudRecord& stud) override;
    void RemoveStud(int64_t runnerId) override;
    std::optional<StudRecord> FindStud(int64_t runnerId) override;
    std::vector<StudRecord> StudsBetween(int64_t low, int64_t high, int64_t exceptUid) override;
    std::vector<StudRecord> HouseStuds() override;
    void InsertBreeding(const BreedingRecord& breeding) override;
    std::optional<BreedingRecord> FindBreeding(int64_t puppyId) override;
    std::optional<BreedingRecord> TakeBreedingChatLine(int64_t uid) override;

    void InsertTrainingCheck(const TokenHash& hash, const TrainingCheckRecord& check) override;
    std::optional<TrainingCheckRecord> FindTrainingCheck(const TokenHash& hash) override;
    void SpendTrainingCheck(const TokenHash& hash, int64_t at) override;
    void DeleteTrainingChecksOf(int64_t runnerId) override;
    int64_t DeleteStaleTrainingChecks(int64_t issuedBefore) override;

    int64_t InsertBet(const BetRecord& bet) override;
    std::optional<BetRecord> FindBet(int64_t id) override;
    void UpdateBet(const BetRecord& bet) override;
    std::vector<BetRecord> BetsOnRace(int64_t raceId) override;
    int64_t OutstandingStakes(int64_t uid) override;
    std::vector<std::pair<BetRecord, std::string>> LargestBets(int64_t raceId,
                                                               size_t count) override;

    void InsertActivity(int64_t at, const std::string& text) override;
    std::vector<std::string> RecentActivity(int64_t now, size_t count) override;
    int64_t DeleteActivityBefore(int64_t time) override;
    int64_t ReplaceInActivity(const std::string& from, const std::string& to) override;

    int64_t InsertBugReport(const BugReportRecord& report) override;
    int64_t CountBugReportsSince(int64_t uid, int64_t time) override;
    int64_t RequestDeletion(int64_t uid, int64_t at) override;
    std::vector<int64_t> DueDeletions(int64_t time) override;
    void MarkDeletionDone(int64_t uid, int64_t at) override;
    void DeletePersonalData(int64_t uid) override;

private:
    // Called first in a writing method, so a read transaction is refused with StorageError before
    // any SQL is prepared.
    void RequireWrite() const;

    // Destroyed after the destructor body has run, which is when the connection returns to the
    // pool. The lease keeps a reference to its SqliteStorage, so the storage must outlive this
    // transaction.
    std::unique_ptr<SqliteStorage::Lease> lease_;
    TransactionMode mode_;
    // True from a successful BEGIN to a successful COMMIT; it tells the destructor whether there
    // is something to roll back.
    bool open_ = false;
};

}  // namespace mw::server
