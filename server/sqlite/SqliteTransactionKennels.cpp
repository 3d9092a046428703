// The kennel operations of SqliteTransaction: hounds, items, equipment, kennel quotes, market
// lists and public starts.
#include <string>

#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

namespace {

constexpr const char* kRunnerColumns =
    "id, uid, position, name, state, entered_in, attrs, alive, born_at, health, health_since, "
    "happiness, happiness_since, fatigue, fatigue_at, hungry, playtime, training, stud_end, "
    "next_treat";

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

// The fields after id and uid, from parameter `first` on.
void BindRunnerFields(SqliteStatement& st, const RunnerRecord& r, int first) {
    st.Bind(first, static_cast<int64_t>(r.position))
        .Bind(first + 1, std::string_view(r.name))
        .Bind(first + 2, static_cast<int64_t>(r.state))
        .Bind(first + 3, r.enteredIn)
        .Bind(first + 4, std::string_view(r.attrs))
        .Bind(first + 5, static_cast<int64_t>(r.alive))
        .Bind(first + 6, r.bornAt)
        .Bind(first + 7, static_cast<int64_t>(r.health))
        .Bind(first + 8, r.healthSince)
        .Bind(first + 9, static_cast<int64_t>(r.happiness))
        .Bind(first + 10, r.happinessSince)
        .Bind(first + 11, static_cast<int64_t>(r.fatigue))
        .Bind(first + 12, r.fatigueAt)
        .Bind(first + 13, r.hungry)
        .Bind(first + 14, r.playtime)
        .Bind(first + 15, r.training)
        .Bind(first + 16, r.studEnd)
        .Bind(first + 17, r.nextTreat);
}

}  // namespace

int32_t SqliteTransaction::KennelCount(int64_t uid) {
    auto st = (*lease_)->Prepare("SELECT kennels FROM players WHERE uid = ?");
    st.Bind(1, uid);
    return st.Step() ? static_cast<int32_t>(st.Int64(0)) : 0;
}

void SqliteTransaction::SetKennelCount(int64_t uid, int32_t kennels) {
    RequireWrite();
    auto st = (*lease_)->Prepare("UPDATE players SET kennels = ? WHERE uid = ?");
    st.Bind(1, static_cast<int64_t>(kennels)).Bind(2, uid);
    st.Run();
}

int32_t SqliteTransaction::StorageSize(int64_t uid) {
    auto st = (*lease_)->Prepare("SELECT storage FROM players WHERE uid = ?");
    st.Bind(1, uid);
    return st.Step() ? static_cast<int32_t>(st.Int64(0)) : 0;
}

std::vector<RunnerRecord> SqliteTransaction::RunnersOf(int64_t uid) {
    auto st =
        (*lease_)->Prepare(std::string("SELECT ") + kRunnerColumns +
                           " FROM runners WHERE uid = ? AND alive <> 2 ORDER BY position, id");
    st.Bind(1, uid);
    std::vector<RunnerRecord> out;
    while (st.Step()) {
        out.push_back(ReadRunner(st));
    }
    return out;
}

int32_t SqliteTransaction::RunnerCount(int64_t uid, bool everOwned) {
    auto st =
        (*lease_)->Prepare(everOwned ? "SELECT COUNT(*) FROM runners WHERE uid = ?"
                                     : "SELECT COUNT(*) FROM runners WHERE uid = ? AND alive <> 2");
    st.Bind(1, uid);
    return st.Step() ? static_cast<int32_t>(st.Int64(0)) : 0;
}

std::optional<RunnerRecord> SqliteTransaction::FindRunner(int64_t id) {
    auto st =
        (*lease_)->Prepare(std::string("SELECT ") + kRunnerColumns + " FROM runners WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadRunner(st);
}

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

void SqliteTransaction::UpdateRunner(const RunnerRecord& r) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "UPDATE runners SET position = ?1, name = ?2, state = ?3, entered_in = ?4, attrs = ?5, "
        "alive = ?6, born_at = ?7, health = ?8, health_since = ?9, happiness = ?10, "
        "happiness_since = ?11, fatigue = ?12, fatigue_at = ?13, hungry = ?14, playtime = ?15, "
        "training = ?16, stud_end = ?17, next_treat = ?18 WHERE id = ?19");
    BindRunnerFields(st, r, 1);
    st.Bind(19, r.id);
    st.Run();
}

std::vector<std::pair<RunnerRecord, std::string>> SqliteTransaction::RunnersEnteredIn(
    int64_t raceId) {
    auto st = (*lease_)->Prepare(
        std::string("SELECT ") + kRunnerColumns +
        ", (SELECT p.name FROM players p WHERE p.uid = runners.uid) FROM runners JOIN "
        "(SELECT runner_id, seq FROM race_entries WHERE race_id = ?) e ON e.runner_id = runners.id "
        "ORDER BY e.seq");
    st.Bind(1, raceId);
    std::vector<std::pair<RunnerRecord, std::string>> out;
    while (st.Step()) {
        out.emplace_back(ReadRunner(st), st.Text(20));
    }
    return out;
}

std::vector<ItemRecord> SqliteTransaction::ItemsOf(int64_t uid) {
    auto st = (*lease_)->Prepare(
        "SELECT id, uid, item_id, quantity FROM items WHERE uid = ? ORDER BY id");
    st.Bind(1, uid);
    std::vector<ItemRecord> out;
    while (st.Step()) {
        out.push_back({st.Int64(0), st.Int64(1), static_cast<int32_t>(st.Int64(2)), st.Int64(3)});
    }
    return out;
}

std::optional<ItemRecord> SqliteTransaction::FindItem(int64_t id) {
    auto st = (*lease_)->Prepare("SELECT id, uid, item_id, quantity FROM items WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) {
        return std::nullopt;
    }
    return ItemRecord{st.Int64(0), st.Int64(1), static_cast<int32_t>(st.Int64(2)), st.Int64(3)};
}

int64_t SqliteTransaction::InsertItem(const ItemRecord& item) {
    RequireWrite();
    auto st = (*lease_)->Prepare("INSERT INTO items (uid, item_id, quantity) VALUES (?, ?, ?)");
    st.Bind(1, item.uid).Bind(2, static_cast<int64_t>(item.itemId)).Bind(3, item.quantity);
    st.Run();
    return (*lease_)->LastInsertId();
}

void SqliteTransaction::SetItemQuantity(int64_t id, int64_t quantity) {
    RequireWrite();
    if (quantity <= 0) {
        auto st = (*lease_)->Prepare("DELETE FROM items WHERE id = ?");
        st.Bind(1, id);
        st.Run();
        return;
    }
    auto st = (*lease_)->Prepare("UPDATE items SET quantity = ? WHERE id = ?");
    st.Bind(1, quantity).Bind(2, id);
    st.Run();
}

std::vector<EquipmentRecord> SqliteTransaction::EquipmentOf(int64_t uid) {
    auto st = (*lease_)->Prepare(
        "SELECT id, uid, seed, slot, runner_id, last_equip FROM equipment WHERE uid = ? "
        "ORDER BY id");
    st.Bind(1, uid);
    std::vector<EquipmentRecord> out;
    while (st.Step()) {
        out.push_back({st.Int64(0), st.Int64(1), st.Int64(2), static_cast<int32_t>(st.Int64(3)),
                       st.Int64(4), st.Int64(5)});
    }
    return out;
}

int64_t SqliteTransaction::InsertEquipment(const EquipmentRecord& e) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO equipment (uid, seed, slot, runner_id, last_equip) VALUES (?, ?, ?, ?, ?)");
    st.Bind(1, e.uid)
        .Bind(2, e.seed)
        .Bind(3, static_cast<int64_t>(e.slot))
        .Bind(4, e.runnerId)
        .Bind(5, e.lastEquip);
    st.Run();
    return (*lease_)->LastInsertId();
}

void SqliteTransaction::UnequipAll(int64_t runnerId) {
    RequireWrite();
    auto st = (*lease_)->Prepare("UPDATE equipment SET runner_id = 0 WHERE runner_id = ?");
    st.Bind(1, runnerId);
    st.Run();
}

std::optional<KennelQuote> SqliteTransaction::FindKennelQuote(int64_t uid) {
    auto st =
        (*lease_)->Prepare("SELECT kennels, price, quoted_at FROM kennel_quotes WHERE uid = ?");
    st.Bind(1, uid);
    if (!st.Step()) {
        return std::nullopt;
    }
    return KennelQuote{static_cast<int32_t>(st.Int64(0)), st.Int64(1), st.Int64(2)};
}

void SqliteTransaction::SetKennelQuote(int64_t uid, const KennelQuote& q) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO kennel_quotes (uid, kennels, price, quoted_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(uid) DO UPDATE SET kennels = excluded.kennels, price = excluded.price, "
        "quoted_at = excluded.quoted_at");
    st.Bind(1, uid).Bind(2, static_cast<int64_t>(q.kennels)).Bind(3, q.price).Bind(4, q.quotedAt);
    st.Run();
}

void SqliteTransaction::DeleteKennelQuote(int64_t uid) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM kennel_quotes WHERE uid = ?");
    st.Bind(1, uid);
    st.Run();
}

std::optional<MarketListRecord> SqliteTransaction::FindMarketList(int64_t uid) {
    auto st = (*lease_)->Prepare("SELECT period, served, bought FROM market_lists WHERE uid = ?");
    st.Bind(1, uid);
    if (!st.Step()) {
        return std::nullopt;
    }
    return MarketListRecord{st.Int64(0), st.Text(1), st.Text(2)};
}

void SqliteTransaction::SetMarketList(int64_t uid, const MarketListRecord& list) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO market_lists (uid, period, served, bought) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(uid) DO UPDATE SET period = excluded.period, served = excluded.served, "
        "bought = excluded.bought");
    st.Bind(1, uid)
        .Bind(2, list.period)
        .Bind(3, std::string_view(list.served))
        .Bind(4, std::string_view(list.bought));
    st.Run();
}

void SqliteTransaction::InsertRunnerStart(int64_t runnerId, const RunnerStart& s) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT OR IGNORE INTO runner_starts (runner_id, race_id, place, wet, length) "
        "VALUES (?, ?, ?, ?, ?)");
    st.Bind(1, runnerId)
        .Bind(2, s.raceId)
        .Bind(3, static_cast<int64_t>(s.place))
        .Bind(4, static_cast<int64_t>(s.wet ? 1 : 0))
        .Bind(5, static_cast<int64_t>(s.length));
    st.Run();
}

std::vector<RunnerStart> SqliteTransaction::RunnerStartsOf(int64_t runnerId) {
    auto st = (*lease_)->Prepare(
        "SELECT race_id, place, wet, length FROM runner_starts WHERE runner_id = ? "
        "ORDER BY race_id");
    st.Bind(1, runnerId);
    std::vector<RunnerStart> out;
    while (st.Step()) {
        out.push_back({st.Int64(0), static_cast<int32_t>(st.Int64(1)), st.Int64(2) != 0,
                       static_cast<int32_t>(st.Int64(3))});
    }
    return out;
}

}  // namespace mw::server
