#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/AccountRecord.h"
#include "server/BetRecord.h"
#include "server/KennelRecords.h"
#include "server/PlayerRecord.h"
#include "server/RaceRecord.h"
#include "server/SessionRecord.h"
#include "server/SupportRecords.h"

namespace mw::server {

using TokenHash = std::array<unsigned char, 32>;

// Everything handlers need of the database, as typed operations. One object is one transaction:
// it rolls back on destruction unless Commit() ran. A second backend implements this interface
// and Storage; handlers do not change.
class StorageTransaction {
public:
    virtual ~StorageTransaction() = default;
    virtual void Commit() = 0;
    virtual bool Writable() const = 0;

    // Players. InsertPlayer ignores record.uid and returns the new id.
    virtual int64_t InsertPlayer(const PlayerRecord& record, int64_t now) = 0;
    virtual std::optional<PlayerRecord> FindPlayer(int64_t uid) = 0;
    virtual void UpdatePlayer(const PlayerRecord& record) = 0;
    // The player whose name equals this one, ignoring ASCII case.
    virtual std::optional<int64_t> FindPlayerByName(const std::string& name) = 0;

    // Registered accounts; the e-mail is compared as stored (callers pass it in lower case).
    virtual void InsertAccount(const AccountRecord& account) = 0;
    virtual std::optional<AccountRecord> FindAccount(int64_t uid) = 0;
    virtual std::optional<AccountRecord> FindAccountByEmail(const std::string& email) = 0;
    virtual void UpdateAccount(const AccountRecord& account) = 0;

    // Single-use link tokens, keyed by their hash.
    virtual void InsertAccountToken(const TokenHash& hash, const AccountTokenRecord& token) = 0;
    virtual std::optional<AccountTokenRecord> FindAccountToken(const TokenHash& hash) = 0;
    virtual void DeleteAccountToken(const TokenHash& hash) = 0;
    // Every token of one kind for a player (an older link stops working when a new one is sent).
    virtual void DeleteAccountTokens(int64_t uid, AccountTokenKind kind) = 0;
    virtual int64_t DeleteExpiredAccountTokens(int64_t now) = 0;

    // Nonces of platform sign-in codes already used. False when the nonce was used before.
    virtual bool UseNonce(const std::string& nonce, int64_t expiresAt) = 0;
    virtual int64_t DeleteExpiredNonces(int64_t now) = 0;
    // Platform (game-services) user ids to players.
    virtual std::optional<int64_t> FindPlatformLogin(const std::string& platformUserId) = 0;
    virtual void InsertPlatformLogin(const std::string& platformUserId, int64_t uid) = 0;

    // The push-notification device token of a player (one per player, the latest wins).
    virtual void SetPushToken(int64_t uid, const std::string& token, bool active, int64_t now) = 0;

    // Sessions, keyed by the hash of the token; the token itself is never stored.
    virtual void InsertSession(const TokenHash& hash, const SessionRecord& session) = 0;
    virtual std::optional<SessionRecord> FindSession(const TokenHash& hash) = 0;
    virtual void SetSessionExpiry(const TokenHash& hash, int64_t expiresAt) = 0;
    virtual int64_t DeleteExpiredSessions(int64_t now) = 0;
    virtual void DeleteSessionsOf(int64_t uid) = 0;

    // The race programme.
    virtual std::optional<RaceRecord> LastRace() = 0;
    virtual std::optional<RaceRecord> FindRace(int64_t id) = 0;
    virtual void InsertRace(const RaceRecord& race) = 0;
    virtual void UpdateRace(const RaceRecord& race) = 0;
    // Only for a race without bets or entries (one dropped after a clock step).
    virtual void DeleteRace(int64_t id) = 0;
    // Races with fromTime <= raceTime < toTime, by id.
    virtual std::vector<RaceRecord> RacesBetween(int64_t fromTime, int64_t toTime) = 0;
    // Races not yet finished whose start is before the given time, by id.
    virtual std::vector<RaceRecord> UnfinishedRacesBefore(int64_t time) = 0;
    // Races with fromId <= id <= toId, by id.
    virtual std::vector<RaceRecord> RacesWithIds(int64_t fromId, int64_t toId) = 0;

    // Entries of players' hounds in programme races. InsertRaceEntry ignores entry.seq.
    virtual void InsertRaceEntry(const RaceEntryRecord& entry) = 0;
    virtual std::optional<RaceEntryRecord> FindRaceEntry(int64_t runnerId) = 0;
    virtual void DeleteRaceEntry(int64_t runnerId) = 0;
    // A race's entries in entry order.
    virtual std::vector<RaceEntryRecord> RaceEntriesOf(int64_t raceId) = 0;

    // The private races offered to a player.
    virtual std::optional<RaceOfferRecord> FindRaceOffer(int64_t uid) = 0;
    virtual void SetRaceOffer(int64_t uid, const RaceOfferRecord& offer) = 0;
    virtual void DeleteRaceOffer(int64_t uid) = 0;

    // Messages kept for a player's next reply, oldest first; taking them deletes them.
    virtual void InsertPlayerMessage(int64_t uid, const PlayerMessageRecord& message) = 0;
    virtual bool HasPlayerMessages(int64_t uid) = 0;
    virtual std::vector<PlayerMessageRecord> TakePlayerMessages(int64_t uid) = 0;

    // Kennels: the player's hounds in kennel order (set free ones left out), items by id,
    // equipment by id.
    virtual int32_t KennelCount(int64_t uid) = 0;
    virtual int32_t StorageSize(int64_t uid) = 0;
    virtual std::vector<RunnerRecord> RunnersOf(int64_t uid) = 0;
    virtual int64_t InsertRunner(const RunnerRecord& runner) = 0;
    // Players' hounds entered in a race, with their owners' names, in entry order.
    virtual std::vector<std::pair<RunnerRecord, std::string>> RunnersEnteredIn(int64_t raceId) = 0;
    virtual std::vector<ItemRecord> ItemsOf(int64_t uid) = 0;
    virtual int64_t InsertItem(const ItemRecord& item) = 0;
    virtual std::vector<EquipmentRecord> EquipmentOf(int64_t uid) = 0;
    virtual int64_t InsertEquipment(const EquipmentRecord& piece) = 0;
    virtual void SetKennelCount(int64_t uid, int32_t kennels) = 0;
    // A hound by id, whoever owns it, set free or not.
    virtual std::optional<RunnerRecord> FindRunner(int64_t id) = 0;
    // Writes every field but id and uid.
    virtual void UpdateRunner(const RunnerRecord& runner) = 0;
    // Hounds the player has now (set free ones not counted) or has ever had.
    virtual int32_t RunnerCount(int64_t uid, bool everOwned) = 0;
    virtual std::optional<ItemRecord> FindItem(int64_t id) = 0;
    // A quantity of 0 or less removes the row.
    virtual void SetItemQuantity(int64_t id, int64_t quantity) = 0;
    // Pieces a hound wears go back to storage.
    virtual void UnequipAll(int64_t runnerId) = 0;
    virtual std::optional<KennelQuote> FindKennelQuote(int64_t uid) = 0;
    virtual void SetKennelQuote(int64_t uid, const KennelQuote& quote) = 0;
    virtual void DeleteKennelQuote(int64_t uid) = 0;
    // Equipment changes are guarded: each changes its row only while it is as the caller found
    // it and says whether it did.
    virtual std::optional<EquipmentRecord> FindEquipment(int64_t id) = 0;
    // Moves a piece from one place (0 storage, else the hound wearing it) to another, with its
    // new `last`.
    virtual bool MoveEquipment(int64_t id, int64_t fromRunner, int64_t toRunner,
                               int64_t lastEquip) = 0;
    // Deletes one of the player's pieces while it lies in storage.
    virtual bool DeleteStoredEquipment(int64_t id, int64_t uid) = 0;
    // Takes `amount` from a stack holding at least that much; the row goes at 0.
    virtual bool SpendItem(int64_t id, int64_t amount) = 0;
    // Adds to the player's first stack of the item, or makes one.
    virtual void AddToItemStack(int64_t uid, int32_t itemId, int64_t amount) = 0;
    // One more storage cell while the storage still has `fromSize` cells.
    virtual bool GrowStorage(int64_t uid, int32_t fromSize) = 0;
    virtual int64_t InsertCrafting(const CraftingRecord& crafting) = 0;
    // The player's oldest crafting not yet announced, marked as announced (the chat's one line).
    virtual std::optional<CraftingRecord> TakeCrafting(int64_t uid, int64_t at) = 0;
    virtual std::optional<MarketListRecord> FindMarketList(int64_t uid) = 0;
    virtual void SetMarketList(int64_t uid, const MarketListRecord& list) = 0;
    virtual void InsertRunnerStart(int64_t runnerId, const RunnerStart& start) = 0;
    virtual std::vector<RunnerStart> RunnerStartsOf(int64_t runnerId) = 0;

    // Studs. SetStud adds or replaces the row of one hound.
    virtual void SetStud(const StudRecord& stud) = 0;
    virtual void RemoveStud(int64_t runnerId) = 0;
    virtual std::optional<StudRecord> FindStud(int64_t runnerId) = 0;
    // Studs with low <= fee < high not of the player `exceptUid`, in no particular order.
    virtual std::vector<StudRecord> StudsBetween(int64_t low, int64_t high, int64_t exceptUid) = 0;
    virtual std::vector<StudRecord> HouseStuds() = 0;
    // Breedings, one per puppy.
    virtual void InsertBreeding(const BreedingRecord& breeding) = 0;
    virtual std::optional<BreedingRecord> FindBreeding(int64_t puppyId) = 0;
    // The player's oldest breeding not yet announced in the chat, marked announced.
    virtual std::optional<BreedingRecord> TakeBreedingChatLine(int64_t uid) = 0;

    // Training checks, keyed by the hash of the check. A hound has one open training at most:
    // DeleteTrainingChecksOf clears its earlier ones before a new check is stored.
    virtual void InsertTrainingCheck(const TokenHash& hash, const TrainingCheckRecord& check) = 0;
    virtual std::optional<TrainingCheckRecord> FindTrainingCheck(const TokenHash& hash) = 0;
    virtual void SpendTrainingCheck(const TokenHash& hash, int64_t at) = 0;
    virtual void DeleteTrainingChecksOf(int64_t runnerId) = 0;
    // Spent checks and checks issued before `issuedBefore`; returns how many went.
    virtual int64_t DeleteStaleTrainingChecks(int64_t issuedBefore) = 0;

    // Bets. InsertBet ignores record.id and returns the new id.
    virtual int64_t InsertBet(const BetRecord& bet) = 0;
    virtual std::optional<BetRecord> FindBet(int64_t id) = 0;
    virtual void UpdateBet(const BetRecord& bet) = 0;
    virtual std::vector<BetRecord> BetsOnRace(int64_t raceId) = 0;
    // The stakes that still count against the player's bet limit: unclaimed bets, except those
    // settled as lost (the client settles those on its own and never claims them).
    virtual int64_t OutstandingStakes(int64_t uid) = 0;
    // The largest bets on a race with their players' names, largest first.
    virtual std::vector<std::pair<BetRecord, std::string>> LargestBets(int64_t raceId,
                                                                       size_t count) = 0;

    // The activity feed: texts dated up to now, newest first (a race result is dated when the
    // race is over, so the feed never tells it early).
    virtual void InsertActivity(int64_t at, const std::string& text) = 0;
    virtual std::vector<std::string> RecentActivity(int64_t now, size_t count) = 0;
    virtual int64_t DeleteActivityBefore(int64_t time) = 0;
    // Every feed text with `from` in it gets `to` in its place; returns the texts changed.
    virtual int64_t ReplaceInActivity(const std::string& from, const std::string& to) = 0;

    // Problem reports; InsertBugReport returns the new id.
    virtual int64_t InsertBugReport(const BugReportRecord& report) = 0;
    virtual int64_t CountBugReportsSince(int64_t uid, int64_t time) = 0;

    // Account deletion requests: one per player. Stores one dated `at` unless the player has one
    // already; returns the date of the stored request (the first one's).
    virtual int64_t RequestDeletion(int64_t uid, int64_t at) = 0;
    // Players whose request is dated at or before `time` and not yet carried out, oldest first.
    virtual std::vector<int64_t> DueDeletions(int64_t time) = 0;
    virtual void MarkDeletionDone(int64_t uid, int64_t at) = 0;
    // Removes what identifies a player or lets anyone sign in as them: sessions, the account
    // (e-mail and password hash), link tokens, the push token, platform sign-ins and problem
    // reports. The player row, bets and kennel stay (the caller blanks the name).
    virtual void DeletePersonalData(int64_t uid) = 0;
};

}  // namespace mw::server
