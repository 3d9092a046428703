// The racing operations of SqliteTransaction: entries in programme races, private race offers
// and the messages kept for a player's next reply.
#include <string>

#include "json/JSONObject.h"
#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

namespace {

// ReadEntry takes these columns by position, so a change of order here has to be matched there.
// Both SELECTs on race_entries are built from this list.
constexpr const char* kEntryColumns = "seq, race_id, runner_id, uid, fee";

// The row must come from a SELECT over kEntryColumns and already stand on a result, after a Step
// that returned true.
RaceEntryRecord ReadEntry(const SqliteStatement& row) {
    return {row.Int64(0), row.Int64(1), row.Int64(2), row.Int64(3), row.Int64(4)};
}

}  // namespace

// The insert names no seq, so a number held in the record for it is not written; the table has to
// supply it.
void SqliteTransaction::InsertRaceEntry(const RaceEntryRecord& entry) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO race_entries (race_id, runner_id, uid, fee) VALUES (?, ?, ?, ?)");
    st.Bind(1, entry.raceId).Bind(2, entry.runnerId).Bind(3, entry.uid).Bind(4, entry.fee);
    st.Run();
}

// An absent entry gives nullopt. Just the first matching row is read, so a runner is taken to have
// one entry at a time.
std::optional<RaceEntryRecord> SqliteTransaction::FindRaceEntry(int64_t runnerId) {
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kEntryColumns +
                                 " FROM race_entries WHERE runner_id = ?");
    st.Bind(1, runnerId);
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadEntry(st);
}

void SqliteTransaction::DeleteRaceEntry(int64_t runnerId) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM race_entries WHERE runner_id = ?");
    st.Bind(1, runnerId);
    st.Run();
}

// Sorting by seq keeps the entries in the same order from call to call. A race without entries
// gives an empty vector.
std::vector<RaceEntryRecord> SqliteTransaction::RaceEntriesOf(int64_t raceId) {
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kEntryColumns +
                                 " FROM race_entries WHERE race_id = ? ORDER BY seq");
    st.Bind(1, raceId);
    std::vector<RaceEntryRecord> out;
    while (st.Step()) {
        out.push_back(ReadEntry(st));
    }
    return out;
}

std::optional<RaceOfferRecord> SqliteTransaction::FindRaceOffer(int64_t uid) {
    auto st = (*lease_)->Prepare("SELECT seeds, made_at FROM race_offers WHERE uid = ?");
    st.Bind(1, uid);
    if (!st.Step()) {
        return std::nullopt;
    }
    RaceOfferRecord offer;
    const JSONObject seeds = json::Parse(st.Text(0));
    // Text that parses to something other than an array still yields an offer, with no seeds but
    // with its time. Nullopt is kept for a player who has no row.
    if (seeds.is_array()) {
        for (const JSONObject& seed : seeds) {
            // SetRaceOffer writes these numbers from int32_t values, so narrowing them back loses
            // nothing.
            offer.seeds.push_back(static_cast<int32_t>(json::AsInt64(seed)));
        }
    }
    offer.madeAt = st.Int64(1);
    return offer;
}

// A player holds one offer: the conflict on uid turns a second insert into an update that replaces
// both the seeds and the time. This needs a unique key on uid.
void SqliteTransaction::SetRaceOffer(int64_t uid, const RaceOfferRecord& offer) {
    RequireWrite();
    JSONObject seeds = JSONObject::array();
    for (int32_t seed : offer.seeds) {
        seeds.push_back(seed);
    }
    auto st = (*lease_)->Prepare(
        "INSERT INTO race_offers (uid, seeds, made_at) VALUES (?, ?, ?) "
        "ON CONFLICT(uid) DO UPDATE SET seeds = excluded.seeds, made_at = excluded.made_at");
    // The bind receives a view, so the dumped text is kept in a local that lives until after Run.
    const std::string text = json::Dump(seeds);
    st.Bind(1, uid).Bind(2, std::string_view(text)).Bind(3, offer.madeAt);
    st.Run();
}

void SqliteTransaction::DeleteRaceOffer(int64_t uid) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM race_offers WHERE uid = ?");
    st.Bind(1, uid);
    st.Run();
}

void SqliteTransaction::InsertPlayerMessage(int64_t uid, const PlayerMessageRecord& message) {
    RequireWrite();
    auto st =
        (*lease_)->Prepare("INSERT INTO player_messages (uid, msg, head, ico) VALUES (?, ?, ?, ?)");
    st.Bind(1, uid)
        .Bind(2, std::string_view(message.msg))
        .Bind(3, std::string_view(message.head))
        .Bind(4, std::string_view(message.ico));
    st.Run();
}

// One row is enough for the answer, hence LIMIT 1. Nothing is consumed, so the messages stay for
// TakePlayerMessages.
bool SqliteTransaction::HasPlayerMessages(int64_t uid) {
    auto st = (*lease_)->Prepare("SELECT 1 FROM player_messages WHERE uid = ? LIMIT 1");
    st.Bind(1, uid);
    return st.Step();
}

// Reads and deletes in one call, which is why this getter asks for write access. The messages come
// back in id order.
std::vector<PlayerMessageRecord> SqliteTransaction::TakePlayerMessages(int64_t uid) {
    RequireWrite();
    std::vector<PlayerMessageRecord> out;
    {
        // The inner block ends the SELECT statement before the DELETE on the same table is
        // prepared.
        auto st = (*lease_)->Prepare(
            "SELECT msg, head, ico FROM player_messages WHERE uid = ? ORDER BY id");
        st.Bind(1, uid);
        while (st.Step()) {
            out.push_back({st.Text(0), st.Text(1), st.Text(2)});
        }
    }
    // With nothing read there is nothing to remove, so the DELETE is skipped.
    if (!out.empty()) {
        auto del = (*lease_)->Prepare("DELETE FROM player_messages WHERE uid = ?");
        del.Bind(1, uid);
        del.Run();
    }
    return out;
}

}  // namespace mw::server
