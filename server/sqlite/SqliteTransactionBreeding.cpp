// The breeding operations of SqliteTransaction: studs and breedings.
#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

namespace {

// Keeps the studs on offer and a record of each breeding, with its chat line. A stud row is keyed
// by its runner and overwritten in place, while a breeding is keyed by its puppy and afterwards
// changes only in its chat_posted flag. TakeBreedingChatLine hands out a player's unposted
// breedings one at a time, marking each as it goes. Rows are read by index, so the stud queries
// all select the same four columns in the order used here.
StudRecord ReadStud(const SqliteStatement& row) {
    return {row.Int64(0), row.Int64(1), row.Int64(2), row.Int64(3) != 0};
}

// Serves both the selects and the insert, so ReadBreeding's indexes and InsertBreeding's binds
// must follow any change in the order.
constexpr const char* kBreedingColumns =
    "puppy_id, uid, sire, dam, seed, fee, bred_at, chat_line, chat_posted";

BreedingRecord ReadBreeding(const SqliteStatement& row) {
    BreedingRecord b;
    b.puppyId = row.Int64(0);
    b.uid = row.Int64(1);
    b.sire = row.Int64(2);
    b.dam = row.Int64(3);
    b.seed = row.Int64(4);
    b.fee = row.Int64(5);
    b.bredAt = row.Int64(6);
    b.chatLine = row.Text(7);
    b.chatPosted = row.Int64(8) != 0;
    return b;
}

}  // namespace

// Setting the same runner again leaves one row with the latest values. The uid is replaced too, so
// the offer passes to the new owner along with the fee.
void SqliteTransaction::SetStud(const StudRecord& stud) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO studs (runner_id, uid, fee, house) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(runner_id) DO UPDATE SET uid = excluded.uid, fee = excluded.fee, "
        "house = excluded.house");
    st.Bind(1, stud.runnerId)
        .Bind(2, stud.uid)
        .Bind(3, stud.fee)
        .Bind(4, static_cast<int64_t>(stud.house ? 1 : 0));
    st.Run();
}

void SqliteTransaction::RemoveStud(int64_t runnerId) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM studs WHERE runner_id = ?");
    st.Bind(1, runnerId);
    st.Run();
}

std::optional<StudRecord> SqliteTransaction::FindStud(int64_t runnerId) {
    auto st =
        (*lease_)->Prepare("SELECT runner_id, uid, fee, house FROM studs WHERE runner_id = ?");
    st.Bind(1, runnerId);
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadStud(st);
}

// The range includes low and excludes high: with 100 and 200, a fee of 100 matches and 200 does
// not, so neighbouring ranges never share a stud. Rows of exceptUid are left out, and the order of
// the result is not defined.
std::vector<StudRecord> SqliteTransaction::StudsBetween(int64_t low, int64_t high,
                                                        int64_t exceptUid) {
    auto st = (*lease_)->Prepare(
        "SELECT runner_id, uid, fee, house FROM studs WHERE fee >= ? AND fee < ? AND uid <> ?");
    st.Bind(1, low).Bind(2, high).Bind(3, exceptUid);
    std::vector<StudRecord> out;
    while (st.Step()) {
        out.push_back(ReadStud(st));
    }
    return out;
}

// Sorted by runner so that repeated calls list the same studs in the same order.
std::vector<StudRecord> SqliteTransaction::HouseStuds() {
    auto st = (*lease_)->Prepare(
        "SELECT runner_id, uid, fee, house FROM studs WHERE house = 1 ORDER BY runner_id");
    std::vector<StudRecord> out;
    while (st.Step()) {
        out.push_back(ReadStud(st));
    }
    return out;
}

// A record inserted with chatPosted already true is never handed out by TakeBreedingChatLine.
void SqliteTransaction::InsertBreeding(const BreedingRecord& b) {
    RequireWrite();
    auto st = (*lease_)->Prepare(std::string("INSERT INTO breedings (") + kBreedingColumns +
                                 ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.Bind(1, b.puppyId)
        .Bind(2, b.uid)
        .Bind(3, b.sire)
        .Bind(4, b.dam)
        .Bind(5, b.seed)
        .Bind(6, b.fee)
        .Bind(7, b.bredAt)
        .Bind(8, std::string_view(b.chatLine))
        .Bind(9, static_cast<int64_t>(b.chatPosted ? 1 : 0));
    st.Run();
}

std::optional<BreedingRecord> SqliteTransaction::FindBreeding(int64_t puppyId) {
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kBreedingColumns +
                                 " FROM breedings WHERE puppy_id = ?");
    st.Bind(1, puppyId);
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadBreeding(st);
}

// Picks the oldest unposted breeding, with the lower puppy id first on equal times. If puppies 8
// and 9 were both bred at 50, the calls give 8, then 9, then nullopt. Write access is required
// even when nothing is waiting.
std::optional<BreedingRecord> SqliteTransaction::TakeBreedingChatLine(int64_t uid) {
    RequireWrite();
    std::optional<BreedingRecord> found;
    {
        // The inner block ends the select statement before the update is prepared, so the row is
        // copied into found to outlive it.
        auto st = (*lease_)->Prepare(std::string("SELECT ") + kBreedingColumns +
                                     " FROM breedings WHERE uid = ? AND chat_posted = 0 "
                                     "ORDER BY bred_at, puppy_id LIMIT 1");
        st.Bind(1, uid);
        if (st.Step()) {
            found = ReadBreeding(st);
        }
    }
    if (found) {
        auto st = (*lease_)->Prepare("UPDATE breedings SET chat_posted = 1 WHERE puppy_id = ?");
        st.Bind(1, found->puppyId);
        st.Run();
        // The copy was read before the update, so its flag is set by hand to agree with the stored
        // row.
        found->chatPosted = true;
    }
    return found;
}

}  // namespace mw::server
