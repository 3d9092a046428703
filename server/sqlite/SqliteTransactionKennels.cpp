// The kennel operations of SqliteTransaction: hounds, items, equipment, kennel quotes, market
// lists and public starts.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

namespace {

// Loads and saves a player's runners, items, equipment, quotes, market list and race starts
// through a few small templates that bind the values, run the statement and read the rows. Most
// methods only supply the SQL, a row reader and the values, whose order must match the
// placeholders. Writers call RequireWrite first, and inserts that return an id read it straight
// after running. Runner rows follow this column list, which ReadRunner reads by index and
// BindRunnerFields repeats from position onwards.
constexpr const char* kRunnerColumns =
    "id, uid, position, name, state, entered_in, attrs, alive, born_at, health, health_since, "
    "happiness, happiness_since, fatigue, fatigue_at, hungry, playtime, training, stud_end, "
    "next_treat";

// Indexes 0 to 19 follow kRunnerColumns. RunnersEnteredIn appends the player's name at 20, so a
// new runner column moves that index as well.
RunnerRecord ReadRunner(const SqliteStatement& row) {
    RunnerRecord r;
    r.id = row.Int64(0);
    r.uid = row.Int64(1);
    r.position = static_cast<int32_t>(row.Int64(2));
    r.name = row.Text(3);
    r.state = static_cast<int32_t>(row.Int64(4));
    r.enteredIn = row.Int64(5);
    r.attrs = row.Text(6);
    r.alive = static_cast<int32_t>(row.Int64(7));
    r.bornAt = row.Int64(8);
    r.health = static_cast<int32_t>(row.Int64(9));
    r.healthSince = row.Int64(10);
    r.happiness = static_cast<int32_t>(row.Int64(11));
    r.happinessSince = row.Int64(12);
    r.fatigue = static_cast<int32_t>(row.Int64(13));
    r.fatigueAt = row.Int64(14);
    r.hungry = row.Int64(15);
    r.playtime = row.Int64(16);
    r.training = row.Int64(17);
    r.studEnd = row.Int64(18);
    r.nextTreat = row.Int64(19);
    return r;
}

// The queries that use this must select id, uid, item_id and quantity in that order, since the
// braces fill ItemRecord by position.
ItemRecord ReadItem(const SqliteStatement& row) {
    return {row.Int64(0), row.Int64(1), static_cast<int32_t>(row.Int64(2)), row.Int64(3)};
}

// Binds integers and texts to the parameters from `first` on, in order.
void BindAll(SqliteStatement&, int) {}

template <typename T, typename... Rest>
void BindAll(SqliteStatement& st, int first, const T& value, const Rest&... rest) {
    // Integers of every width, and bool, are widened to int64_t; anything else must convert to
    // std::string_view. The test has to be constexpr because the branch not taken would not
    // compile for the other kind, such as a cast from string to integer.
    if constexpr (std::is_integral_v<T>) {
        st.Bind(first, static_cast<int64_t>(value));
    } else {
        st.Bind(first, std::string_view(value));
    }
    // Each call binds one value and passes on the rest: three values from first = 2 go to
    // parameters 2, 3 and 4, and the empty overload ends the chain.
    BindAll(st, first + 1, rest...);
}

// A statement that returns no rows, run with its parameters.
template <typename... Values>
void Run(SqliteStatement&& st, const Values&... values) {
    // The number and order of values must match the placeholders, which count from 1. The
    // statement is taken as an rvalue, so callers pass a fresh one or move theirs in.
    BindAll(st, 1, values...);
    st.Run();
}

// The first column of the first row, if there is one.
template <typename... Values>
std::optional<int64_t> First(SqliteStatement&& st, const Values&... values) {
    // A missing row gives nullopt, while a stored 0 gives an optional holding 0. The callers that
    // add value_or(0) give up that difference.
    BindAll(st, 1, values...);
    return st.Step() ? std::optional<int64_t>(st.Int64(0)) : std::nullopt;
}

// The first row read by `read`, if there is one.
template <typename Read, typename... Values>
auto One(SqliteStatement&& st, Read read, const Values&... values) {
    // The result type follows from what read returns, so one template serves runners, items,
    // quotes and market lists. The reader is called only when there is a row.
    BindAll(st, 1, values...);
    return st.Step() ? std::optional(read(st)) : std::nullopt;
}

// Every row, each read by `read`.
template <typename Read, typename... Values>
auto Rows(SqliteStatement&& st, Read read, const Values&... values) {
    BindAll(st, 1, values...);
    // The element type is taken from the reader, which must return a record by value, since the
    // row changes with the next Step.
    std::vector<decltype(read(st))> out;
    while (st.Step()) {
        out.push_back(read(st));
    }
    return out;
}

// The fields after id and uid, from parameter `first` on.
void BindRunnerFields(SqliteStatement& st, const RunnerRecord& r, int first) {
    // Binds eighteen values in a fixed order that the SQL of both InsertRunner and UpdateRunner
    // follows. A new field must be added here and in both statements at the same place.
    BindAll(st, first, r.position, r.name, r.state, r.enteredIn, r.attrs, r.alive, r.bornAt,
            r.health, r.healthSince, r.happiness, r.happinessSince, r.fatigue, r.fatigueAt,
            r.hungry, r.playtime, r.training, r.studEnd, r.nextTreat);
}

}  // namespace

// A player without a row also gives 0, so the result cannot tell an unknown uid from a count of
// zero.
int32_t SqliteTransaction::KennelCount(int64_t uid) {
    return static_cast<int32_t>(
        First((*lease_)->Prepare("SELECT kennels FROM players WHERE uid = ?"), uid).value_or(0));
}

void SqliteTransaction::SetKennelCount(int64_t uid, int32_t kennels) {
    RequireWrite();
    Run((*lease_)->Prepare("UPDATE players SET kennels = ? WHERE uid = ?"), kennels, uid);
}

// As with KennelCount, an unknown player gives 0. GrowStorage compares its fromSize with this same
// column.
int32_t SqliteTransaction::StorageSize(int64_t uid) {
    return static_cast<int32_t>(
        First((*lease_)->Prepare("SELECT storage FROM players WHERE uid = ?"), uid).value_or(0));
}

// Runners whose alive value is 2 are left out. The id settles the order when two share a position.
std::vector<RunnerRecord> SqliteTransaction::RunnersOf(int64_t uid) {
    return Rows(
        (*lease_)->Prepare(std::string("SELECT ") + kRunnerColumns +
                           " FROM runners WHERE uid = ? AND alive <> 2 ORDER BY position, id"),
        ReadRunner, uid);
}

// With everOwned the count takes in the runners that RunnersOf leaves out; without it, the count
// matches the length of that list.
int32_t SqliteTransaction::RunnerCount(int64_t uid, bool everOwned) {
    return static_cast<int32_t>(
        First((*lease_)->Prepare(everOwned
                                     ? "SELECT COUNT(*) FROM runners WHERE uid = ?"
                                     : "SELECT COUNT(*) FROM runners WHERE uid = ? AND alive <> 2"),
              uid)
            .value_or(0));
}

// Has no filter on alive, so it can return a runner that RunnersOf does not list.
std::optional<RunnerRecord> SqliteTransaction::FindRunner(int64_t id) {
    return One(
        (*lease_)->Prepare(std::string("SELECT ") + kRunnerColumns + " FROM runners WHERE id = ?"),
        ReadRunner, id);
}

// The uid takes parameter 1 and the other fields 2 to 19. The id in the record is ignored, and the
// new one is returned.
int64_t SqliteTransaction::InsertRunner(const RunnerRecord& r) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO runners (uid, position, name, state, entered_in, attrs, alive, born_at, "
        "health, health_since, happiness, happiness_since, fatigue, fatigue_at, hungry, playtime, "
        "training, stud_end, next_treat) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.Bind(1, r.uid);
    BindRunnerFields(st, r, 2);
    st.Run();
    return (*lease_)->LastInsertId();
}

// Saves every field except id and uid, so the owner cannot be changed here and the record should
// come from a full read.
void SqliteTransaction::UpdateRunner(const RunnerRecord& r) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "UPDATE runners SET position = ?1, name = ?2, state = ?3, entered_in = ?4, attrs = ?5, "
        "alive = ?6, born_at = ?7, health = ?8, health_since = ?9, happiness = ?10, "
        "happiness_since = ?11, fatigue = ?12, fatigue_at = ?13, hungry = ?14, playtime = ?15, "
        "training = ?16, stud_end = ?17, next_treat = ?18 WHERE id = ?19");
    BindRunnerFields(st, r, 1);
    // The fields fill parameters 1 to 18, which leaves 19 for the key. Numbered placeholders make
    // that position visible in the SQL.
    st.Bind(19, r.id);
    st.Run();
}

std::vector<std::pair<RunnerRecord, std::string>> SqliteTransaction::RunnersEnteredIn(
    int64_t raceId) {
    // The joined subquery exposes only runner_id and seq, so the unqualified names in
    // kRunnerColumns can refer only to runners. The player's name comes from a scalar subquery
    // rather than a join, so a missing player does not remove the runner. Results follow the entry
    // order in seq.
    auto st = (*lease_)->Prepare(
        std::string("SELECT ") + kRunnerColumns +
        ", (SELECT p.name FROM players p WHERE p.uid = runners.uid) FROM runners JOIN "
        "(SELECT runner_id, seq FROM race_entries WHERE race_id = ?) e ON e.runner_id = runners.id "
        "ORDER BY e.seq");
    return Rows(
        std::move(st),
        [](const SqliteStatement& row) { return std::make_pair(ReadRunner(row), row.Text(20)); },
        raceId);
}

std::vector<ItemRecord> SqliteTransaction::ItemsOf(int64_t uid) {
    return Rows((*lease_)->Prepare(
                    "SELECT id, uid, item_id, quantity FROM items WHERE uid = ? ORDER BY id"),
                ReadItem, uid);
}

std::optional<ItemRecord> SqliteTransaction::FindItem(int64_t id) {
    return One((*lease_)->Prepare("SELECT id, uid, item_id, quantity FROM items WHERE id = ?"),
               ReadItem, id);
}

// The record's id is not used, which lets AddToItemStack pass 0.
int64_t SqliteTransaction::InsertItem(const ItemRecord& item) {
    RequireWrite();
    Run((*lease_)->Prepare("INSERT INTO items (uid, item_id, quantity) VALUES (?, ?, ?)"), item.uid,
        item.itemId, item.quantity);
    return (*lease_)->LastInsertId();
}

// Sets the quantity outright without looking at the old one, unlike SpendItem. Zero or less
// deletes the row, keeping empty stacks out of the table.
void SqliteTransaction::SetItemQuantity(int64_t id, int64_t quantity) {
    RequireWrite();
    if (quantity <= 0) {
        Run((*lease_)->Prepare("DELETE FROM items WHERE id = ?"), id);
    } else {
        Run((*lease_)->Prepare("UPDATE items SET quantity = ? WHERE id = ?"), quantity, id);
    }
}

std::vector<EquipmentRecord> SqliteTransaction::EquipmentOf(int64_t uid) {
    return Rows(
        (*lease_)->Prepare(
            "SELECT id, uid, seed, slot, runner_id, last_equip FROM equipment WHERE uid = ? "
            "ORDER BY id"),
        [](const SqliteStatement& row) {
            return EquipmentRecord{row.Int64(0), row.Int64(1),
                                   row.Int64(2), static_cast<int32_t>(row.Int64(3)),
                                   row.Int64(4), row.Int64(5)};
        },
        uid);
}

// The id is assigned by the database. A runnerId of 0 creates the piece in storage.
int64_t SqliteTransaction::InsertEquipment(const EquipmentRecord& e) {
    RequireWrite();
    Run((*lease_)->Prepare("INSERT INTO equipment (uid, seed, slot, runner_id, last_equip) "
                           "VALUES (?, ?, ?, ?, ?)"),
        e.uid, e.seed, e.slot, e.runnerId, e.lastEquip);
    return (*lease_)->LastInsertId();
}

// Sends every piece worn by the runner to storage, where DeleteStoredEquipment can then reach it.
// The last_equip times stay as they were.
void SqliteTransaction::UnequipAll(int64_t runnerId) {
    RequireWrite();
    Run((*lease_)->Prepare("UPDATE equipment SET runner_id = 0 WHERE runner_id = ?"), runnerId);
}

std::optional<KennelQuote> SqliteTransaction::FindKennelQuote(int64_t uid) {
    return One(
        (*lease_)->Prepare("SELECT kennels, price, quoted_at FROM kennel_quotes WHERE uid = ?"),
        [](const SqliteStatement& row) {
            return KennelQuote{static_cast<int32_t>(row.Int64(0)), row.Int64(1), row.Int64(2)};
        },
        uid);
}

// A player has at most one quote: a new one replaces the count, price and time together, so they
// always belong to the same offer.
void SqliteTransaction::SetKennelQuote(int64_t uid, const KennelQuote& q) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO kennel_quotes (uid, kennels, price, quoted_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(uid) DO UPDATE SET kennels = excluded.kennels, price = excluded.price, "
        "quoted_at = excluded.quoted_at");
    Run(std::move(st), uid, q.kennels, q.price, q.quotedAt);
}

void SqliteTransaction::DeleteKennelQuote(int64_t uid) {
    RequireWrite();
    Run((*lease_)->Prepare("DELETE FROM kennel_quotes WHERE uid = ?"), uid);
}

std::optional<MarketListRecord> SqliteTransaction::FindMarketList(int64_t uid) {
    return One((*lease_)->Prepare("SELECT period, served, bought FROM market_lists WHERE uid = ?"),
               [](const SqliteStatement& row) {
                   return MarketListRecord{row.Int64(0), row.Text(1), row.Text(2)};
               },
               uid);
}

// All three values are overwritten, so to record a purchase the caller must pass the unchanged
// period and served text along with the new bought text.
void SqliteTransaction::SetMarketList(int64_t uid, const MarketListRecord& list) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO market_lists (uid, period, served, bought) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(uid) DO UPDATE SET period = excluded.period, served = excluded.served, "
        "bought = excluded.bought");
    Run(std::move(st), uid, list.period, list.served, list.bought);
}

// A start that clashes with a uniqueness constraint is skipped without an error, so the row stored
// first is kept and the caller is not told.
void SqliteTransaction::InsertRunnerStart(int64_t runnerId, const RunnerStart& s) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT OR IGNORE INTO runner_starts (runner_id, race_id, place, wet, length) "
        "VALUES (?, ?, ?, ?, ?)");
    Run(std::move(st), runnerId, s.raceId, s.place, s.wet ? 1 : 0, s.length);
}

// The runner is already known to the caller, so its id is not selected and index 0 is the race.
// Starts come in order of race id.
std::vector<RunnerStart> SqliteTransaction::RunnerStartsOf(int64_t runnerId) {
    return Rows((*lease_)->Prepare("SELECT race_id, place, wet, length FROM runner_starts WHERE "
                                   "runner_id = ? ORDER BY race_id"),
                [](const SqliteStatement& row) {
                    return RunnerStart{row.Int64(0), static_cast<int32_t>(row.Int64(1)),
                                       row.Int64(2) != 0, static_cast<int32_t>(row.Int64(3))};
                },
                runnerId);
}

}  // namespace mw::server
