/*
 * Stores and loads players, sessions and races inside one SQLite transaction on a leased
 * connection. The constructor begins it, the methods prepare a statement, bind values and copy
 * rows into records, and Commit makes the changes permanent; destruction without a commit rolls
 * them back. Column lists, bind helpers and row readers are matched purely by position, so adding
 * or moving a field means changing them together.
 */
#include "server/sqlite/SqliteTransaction.h"

#include <utility>

#include "server/StorageError.h"

namespace mw::server {

namespace {

// The player's fields after the uid, as parameters 1 to 10 of an insert or an update.
SqliteStatement& BindPlayerFields(SqliteStatement& st, const PlayerRecord& p) {
    // The casts pick the int64_t overload: an int32_t converts equally well to int64_t and double,
    // so an uncast call would be ambiguous. Returning the statement lets the caller chain
    // parameter 11.
    return st.Bind(1, std::string_view(p.name))
        .Bind(2, p.cash)
        .Bind(3, static_cast<int64_t>(p.tokens))
        .Bind(4, static_cast<int64_t>(p.gdp))
        .Bind(5, static_cast<int64_t>(p.guest))
        .Bind(6, static_cast<int64_t>(p.rank))
        .Bind(7, p.nextBonus)
        .Bind(8, static_cast<int64_t>(p.bonusCount))
        .Bind(9, static_cast<int64_t>(p.nextPvp))
        .Bind(10, p.pvpScore);
}

// ReadPlayer reads by position, so this order must match its indexes: uid is column 0 and
// pvp_score is column 10.
constexpr const char* kPlayerColumns =
    "uid, name, cash, tokens, gdp, guest, rank, next_bonus, bonus_count, next_pvp, pvp_score";

PlayerRecord ReadPlayer(const SqliteStatement& row) {
    PlayerRecord p;
    p.uid = row.Int64(0);
    p.name = row.Text(1);
    p.cash = row.Int64(2);
    p.tokens = static_cast<int32_t>(row.Int64(3));
    p.gdp = static_cast<int32_t>(row.Int64(4));
    p.guest = static_cast<int32_t>(row.Int64(5));
    p.rank = static_cast<int32_t>(row.Int64(6));
    p.nextBonus = row.Int64(7);
    p.bonusCount = static_cast<int32_t>(row.Int64(8));
    p.nextPvp = static_cast<int32_t>(row.Int64(9));
    p.pvpScore = row.Double(10);
    return p;
}

// ReadRace takes these as columns 0 to 15, and InsertRace reuses the list for parameters 1 to 16.
// Column n is therefore filled by parameter n + 1: race_time is column 1 and parameter 2.
constexpr const char* kRaceColumns =
    "id, race_time, grade, version, details_seed, result_seed, status, length, finish_time, "
    "outcome, owner, entry_fee, name, requirements, frozen, entries";

RaceRecord ReadRace(const SqliteStatement& row) {
    RaceRecord r;
    r.id = row.Int64(0);
    r.raceTime = row.Int64(1);
    r.grade = static_cast<int32_t>(row.Int64(2));
    r.version = row.Text(3);
    r.detailsSeed = static_cast<int32_t>(row.Int64(4));
    r.resultSeed = static_cast<int32_t>(row.Int64(5));
    r.status = static_cast<int32_t>(row.Int64(6));
    r.length = static_cast<int32_t>(row.Int64(7));
    r.finishTime = row.Int64(8);
    r.outcome = row.Text(9);
    r.owner = row.Int64(10);
    r.entryFee = row.Int64(11);
    r.name = row.Text(12);
    r.requirements = row.Text(13);
    // BindRaceFields stores the flag as 0 or 1; here a value other than 0 reads as true.
    r.frozen = row.Int64(14) != 0;
    r.entries = row.Text(15);
    return r;
}

// Binds the race fields after the id, from parameter 2 on.
void BindRaceFields(SqliteStatement& st, const RaceRecord& r) {
    st.Bind(2, r.raceTime)
        .Bind(3, static_cast<int64_t>(r.grade))
        .Bind(4, std::string_view(r.version))
        .Bind(5, static_cast<int64_t>(r.detailsSeed))
        .Bind(6, static_cast<int64_t>(r.resultSeed))
        .Bind(7, static_cast<int64_t>(r.status))
        .Bind(8, static_cast<int64_t>(r.length))
        .Bind(9, r.finishTime)
        .Bind(10, std::string_view(r.outcome))
        .Bind(11, r.owner)
        .Bind(12, r.entryFee)
        .Bind(13, std::string_view(r.name))
        .Bind(14, std::string_view(r.requirements))
        .Bind(15, static_cast<int64_t>(r.frozen ? 1 : 0))
        .Bind(16, std::string_view(r.entries));
}

std::vector<RaceRecord> ReadRaces(SqliteStatement& st) {
    std::vector<RaceRecord> races;
    // Step moves the same statement along, so a row must be copied out before the next call. No
    // match gives an empty vector.
    while (st.Step()) {
        races.push_back(ReadRace(st));
    }
    return races;
}

}  // namespace

// BEGIN IMMEDIATE takes SQLite's write lock up front, so a clash with another writer shows here
// and not halfway through, when a read would have to be upgraded to a write. Plain BEGIN takes no
// lock until the first statement needs one. If BEGIN throws, this object's destructor does not
// run, but lease_ is already built and hands its connection back.
SqliteTransaction::SqliteTransaction(std::unique_ptr<SqliteStorage::Lease> lease,
                                     TransactionMode mode)
    : lease_(std::move(lease)), mode_(mode) {
    (*lease_)->Prepare(mode == TransactionMode::Write ? "BEGIN IMMEDIATE" : "BEGIN").Run();
    open_ = true;
}

SqliteTransaction::~SqliteTransaction() {
    // The rollback happens in the destructor body, before lease_ is destroyed and the connection
    // goes back to the pool. A StorageError is caught because an exception leaving a destructor
    // would end the program.
    if (open_) {
        try {
            (*lease_)->Prepare("ROLLBACK").Run();
        } catch (const StorageError&) {
            // The transaction is gone either way; SQLite rolls back what it cannot finish.
        }
    }
}

void SqliteTransaction::Commit() {
    if (!open_) {
        throw StorageError("commit without an open transaction");
    }
    (*lease_)->Prepare("COMMIT").Run();
    // Cleared only after COMMIT succeeds, so if it throws, the destructor still tries to roll
    // back.
    open_ = false;
}

void SqliteTransaction::RequireWrite() const {
    // SQLite would let a transaction started with plain BEGIN turn into a writing one, so the
    // refusal has to come from this check.
    if (mode_ != TransactionMode::Write) {
        throw StorageError("write in a read transaction");
    }
}

int64_t SqliteTransaction::InsertPlayer(const PlayerRecord& p, int64_t now) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO players (name, cash, tokens, gdp, guest, rank, next_bonus, bonus_count, "
        "next_pvp, pvp_score, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    BindPlayerFields(st, p).Bind(11, now);
    st.Run();
    // The last insert id belongs to the connection, which this transaction holds alone, so inserts
    // made on other connections cannot change it.
    return (*lease_)->LastInsertId();
}

std::optional<PlayerRecord> SqliteTransaction::FindPlayer(int64_t uid) {
    auto st =
        (*lease_)->Prepare(std::string("SELECT ") + kPlayerColumns + " FROM players WHERE uid = ?");
    st.Bind(1, uid);
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadPlayer(st);
}

void SqliteTransaction::UpdatePlayer(const PlayerRecord& p) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "UPDATE players SET name = ?, cash = ?, tokens = ?, gdp = ?, guest = ?, rank = ?, "
        "next_bonus = ?, bonus_count = ?, next_pvp = ?, pvp_score = ? WHERE uid = ?");
    // The uid is the eleventh placeholder because the WHERE clause follows the ten assignments. An
    // unknown uid matches no row and raises no error.
    BindPlayerFields(st, p).Bind(11, p.uid);
    st.Run();
}

void SqliteTransaction::InsertSession(const TokenHash& hash, const SessionRecord& s) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO sessions (token_hash, uid, created_at, expires_at) VALUES (?, ?, ?, ?)");
    st.BindBlob(1, hash).Bind(2, s.uid).Bind(3, s.createdAt).Bind(4, s.expiresAt);
    st.Run();
}

std::optional<SessionRecord> SqliteTransaction::FindSession(const TokenHash& hash) {
    auto st =
        (*lease_)->Prepare("SELECT uid, created_at, expires_at FROM sessions WHERE token_hash = ?");
    st.BindBlob(1, hash);
    if (!st.Step()) {
        return std::nullopt;
    }
    // The indexes follow this query's own column list, and the values fill SessionRecord in its
    // declaration order.
    return SessionRecord{st.Int64(0), st.Int64(1), st.Int64(2)};
}

void SqliteTransaction::SetSessionExpiry(const TokenHash& hash, int64_t expiresAt) {
    RequireWrite();
    auto st = (*lease_)->Prepare("UPDATE sessions SET expires_at = ? WHERE token_hash = ?");
    // The placeholders are numbered as they appear in the SQL, so the expiry comes before the
    // hash, the reverse of the method's own parameters.
    st.Bind(1, expiresAt).BindBlob(2, hash);
    st.Run();
}

int64_t SqliteTransaction::DeleteExpiredSessions(int64_t now) {
    RequireWrite();
    // The limit is inclusive: with now at 100, a session expiring at 100 is deleted and one
    // expiring at 101 stays.
    auto st = (*lease_)->Prepare("DELETE FROM sessions WHERE expires_at <= ?");
    st.Bind(1, now);
    st.Run();
    return (*lease_)->Changes();
}

std::optional<RaceRecord> SqliteTransaction::LastRace() {
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kRaceColumns +
                                 " FROM races ORDER BY id DESC LIMIT 1");
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadRace(st);
}

std::optional<RaceRecord> SqliteTransaction::FindRace(int64_t id) {
    auto st =
        (*lease_)->Prepare(std::string("SELECT ") + kRaceColumns + " FROM races WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadRace(st);
}

void SqliteTransaction::InsertRace(const RaceRecord& race) {
    RequireWrite();
    auto st = (*lease_)->Prepare(std::string("INSERT INTO races (") + kRaceColumns +
                                 ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.Bind(1, race.id);
    BindRaceFields(st, race);
    st.Run();
}

void SqliteTransaction::DeleteRace(int64_t id) {
    auto st = (*lease_)->Prepare("DELETE FROM races WHERE id = ?");
    st.Bind(1, id);
    st.Step();
}

void SqliteTransaction::UpdateRace(const RaceRecord& race) {
    RequireWrite();
    // The numbered placeholders let the id be parameter 1 although it stands last in the SQL. That
    // keeps the layout of InsertRace, so BindRaceFields can fill 2 to 16 for both.
    auto st = (*lease_)->Prepare(
        "UPDATE races SET race_time = ?2, grade = ?3, version = ?4, details_seed = ?5, "
        "result_seed = ?6, status = ?7, length = ?8, finish_time = ?9, outcome = ?10, owner = ?11, "
        "entry_fee = ?12, name = ?13, requirements = ?14, frozen = ?15, entries = ?16 WHERE id = "
        "?1");
    st.Bind(1, race.id);
    BindRaceFields(st, race);
    st.Run();
}

std::vector<RaceRecord> SqliteTransaction::RacesBetween(int64_t fromTime, int64_t toTime) {
    // Rows come back in id order, which need not be the order of their race times.
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kRaceColumns +
                                 " FROM races WHERE race_time >= ? AND race_time < ? ORDER BY id");
    st.Bind(1, fromTime).Bind(2, toTime);
    return ReadRaces(st);
}

std::vector<RaceRecord> SqliteTransaction::RacesWithIds(int64_t fromId, int64_t toId) {
    // Equal bounds select at most the one race with that id, and a reversed range such as 7 to 5
    // gives an empty vector.
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kRaceColumns +
                                 " FROM races WHERE id >= ? AND id <= ? ORDER BY id");
    st.Bind(1, fromId).Bind(2, toId);
    return ReadRaces(st);
}

std::vector<RaceRecord> SqliteTransaction::UnfinishedRacesBefore(int64_t time) {
    // A status of 3 is included and 4 is not. A race starting exactly at the given time is left
    // out.
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kRaceColumns +
                                 " FROM races WHERE status < 4 AND race_time < ? ORDER BY id");
    st.Bind(1, time);
    return ReadRaces(st);
}

}  // namespace mw::server
