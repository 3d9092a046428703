// The bet and activity operations of SqliteTransaction.
#include <string>

#include "server/StorageError.h"
#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

namespace {

// Stores bets with their selections flattened to text, reads them back as nested groups, and keeps
// a dated list of activity lines. GroupsText and ParseGroups must agree on the notation, since the
// text is what the bets table holds. InsertBet writes the whole bet, and UpdateBet later changes
// only its settled, payout and claimed columns. FindBet, BetsOnRace and LargestBets share ReadBet,
// which counts on the order of this list.
constexpr const char* kBetColumns =
    "id, uid, race_id, bet_type, selections, amount, combinations, total, placed_at, settled, "
    "payout, claimed";

// Groups as stored: boxes joined by ",", groups by "-" (the slip's own notation).
std::string GroupsText(const std::vector<std::vector<int32_t>>& groups) {
    // The groups {{3, 5}, {7}} become "3,5-7". An empty group keeps its dash, so {{1}, {}, {2}}
    // becomes "1--2" and parses back the same. Boxes must not be negative, because a minus sign
    // would read as a group separator.
    std::string out;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g > 0) {
            out += '-';
        }
        for (size_t i = 0; i < groups[g].size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            out += std::to_string(groups[g][i]);
        }
    }
    return out;
}

// Starts with one open group, so empty text gives one empty group, not an empty list. For "3,5-7"
// the comma stores 3, the dash stores 5 and opens a second group, and the 7 is stored after the
// loop.
std::vector<std::vector<int32_t>> ParseGroups(const std::string& text) {
    std::vector<std::vector<int32_t>> groups(1);
    int32_t value = 0;
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digits = true;
            continue;
        }
        // The flag tells a real 0 from no number at all, so doubled separators add no false zero.
        if (digits) {
            groups.back().push_back(value);
        }
        value = 0;
        digits = false;
        if (c == '-') {
            groups.emplace_back();
        }
    }
    // The last number has no separator after it to store it.
    if (digits) {
        groups.back().push_back(value);
    }
    return groups;
}

// The twelve fields are read from column first onwards, in kBetColumns order, which leaves room
// for extra columns after them, as in LargestBets.
BetRecord ReadBet(const SqliteStatement& row, int first = 0) {
    BetRecord b;
    b.id = row.Int64(first + 0);
    b.uid = row.Int64(first + 1);
    b.raceId = row.Int64(first + 2);
    b.type = static_cast<int32_t>(row.Int64(first + 3));
    b.groups = ParseGroups(row.Text(first + 4));
    b.amount = row.Int64(first + 5);
    b.combinations = row.Int64(first + 6);
    b.total = row.Int64(first + 7);
    b.placedAt = row.Int64(first + 8);
    b.settled = row.Int64(first + 9) != 0;
    b.payout = row.Int64(first + 10);
    b.claimed = row.Int64(first + 11) != 0;
    return b;
}

}  // namespace

// The id in the record is not bound; the database assigns one. LastInsertId must be read before
// another insert on the same connection.
int64_t SqliteTransaction::InsertBet(const BetRecord& b) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO bets (uid, race_id, bet_type, selections, amount, combinations, total, "
        "placed_at, settled, payout, claimed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.Bind(1, b.uid)
        .Bind(2, b.raceId)
        .Bind(3, static_cast<int64_t>(b.type))
        .Bind(4, std::string_view(GroupsText(b.groups)))
        .Bind(5, b.amount)
        .Bind(6, b.combinations)
        .Bind(7, b.total)
        .Bind(8, b.placedAt)
        .Bind(9, static_cast<int64_t>(b.settled))
        .Bind(10, b.payout)
        .Bind(11, static_cast<int64_t>(b.claimed));
    st.Run();
    return (*lease_)->LastInsertId();
}

std::optional<BetRecord> SqliteTransaction::FindBet(int64_t id) {
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kBetColumns + " FROM bets WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadBet(st);
}

// Changes to any other field of the record, such as the amount or groups, are not saved.
void SqliteTransaction::UpdateBet(const BetRecord& b) {
    RequireWrite();
    auto st =
        (*lease_)->Prepare("UPDATE bets SET settled = ?, payout = ?, claimed = ? WHERE id = ?");
    st.Bind(1, static_cast<int64_t>(b.settled))
        .Bind(2, b.payout)
        .Bind(3, static_cast<int64_t>(b.claimed))
        .Bind(4, b.id);
    st.Run();
}

std::vector<BetRecord> SqliteTransaction::BetsOnRace(int64_t raceId) {
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kBetColumns +
                                 " FROM bets WHERE race_id = ? ORDER BY id");
    st.Bind(1, raceId);
    std::vector<BetRecord> out;
    while (st.Step()) {
        out.push_back(ReadBet(st));
    }
    return out;
}

// Sums the stakes, not the payouts, of unclaimed bets that are unsettled or have won. With
// unclaimed totals of 100 unsettled, 200 settled at payout 0 and 50 settled at payout 400, the
// result is 150. COALESCE turns the NULL that SUM gives for no rows into 0.
int64_t SqliteTransaction::OutstandingStakes(int64_t uid) {
    auto st = (*lease_)->Prepare(
        "SELECT COALESCE(SUM(total), 0) FROM bets WHERE uid = ? AND claimed = 0 "
        "AND NOT (settled = 1 AND payout = 0)");
    st.Bind(1, uid);
    return st.Step() ? st.Int64(0) : 0;
}

// The inner join drops a bet whose player has no row in players. Equal totals are ordered by lower
// id first, so the cut at count is repeatable.
std::vector<std::pair<BetRecord, std::string>> SqliteTransaction::LargestBets(int64_t raceId,
                                                                              size_t count) {
    auto st = (*lease_)->Prepare(
        "SELECT b.id, b.uid, b.race_id, b.bet_type, b.selections, b.amount, b.combinations, "
        "b.total, b.placed_at, b.settled, b.payout, b.claimed, p.name FROM bets b "
        "JOIN players p ON p.uid = b.uid WHERE b.race_id = ? ORDER BY b.total DESC, b.id "
        "LIMIT ?");
    st.Bind(1, raceId).Bind(2, static_cast<int64_t>(count));
    std::vector<std::pair<BetRecord, std::string>> out;
    while (st.Step()) {
        // The bet takes columns 0 to 11, which puts the player's name at 12.
        out.emplace_back(ReadBet(st), st.Text(12));
    }
    return out;
}

void SqliteTransaction::InsertActivity(int64_t at, const std::string& text) {
    RequireWrite();
    auto st = (*lease_)->Prepare("INSERT INTO activity (at, text) VALUES (?, ?)");
    st.Bind(1, at).Bind(2, std::string_view(text));
    st.Run();
}

// Lines dated after now are held back until their time comes, so an entry can be stored ahead. The
// newest comes first, and the higher id wins between equal times.
std::vector<std::string> SqliteTransaction::RecentActivity(int64_t now, size_t count) {
    auto st = (*lease_)->Prepare(
        "SELECT text FROM activity WHERE at <= ? ORDER BY at DESC, id DESC LIMIT ?");
    st.Bind(1, now).Bind(2, static_cast<int64_t>(count));
    std::vector<std::string> out;
    while (st.Step()) {
        out.push_back(st.Text(0));
    }
    return out;
}

// The limit is exclusive: a line dated exactly at time is kept.
int64_t SqliteTransaction::DeleteActivityBefore(int64_t time) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM activity WHERE at < ?");
    st.Bind(1, time);
    st.Run();
    return (*lease_)->Changes();
}

}  // namespace mw::server
