// The problem-report and account-deletion operations of SqliteTransaction.
#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

int64_t SqliteTransaction::ReplaceInActivity(const std::string& from, const std::string& to) {
    RequireWrite();
    // SQLite's instr finds an empty string in any text, so an empty search would match and count
    // rows that replace leaves unchanged.
    if (from.empty()) {
        return 0;
    }
    // The numbered parameter ?1 is used twice but bound once. The WHERE clause keeps rows without
    // the text out of the update, and so out of the count returned.
    auto st = (*lease_)->Prepare(
        "UPDATE activity SET text = replace(text, ?1, ?2) WHERE instr(text, ?1) > 0");
    st.Bind(1, std::string_view(from)).Bind(2, std::string_view(to));
    st.Run();
    return (*lease_)->Changes();
}

int64_t SqliteTransaction::InsertBugReport(const BugReportRecord& r) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO bug_reports (uid, created_at, description, report) VALUES (?, ?, ?, ?)");
    st.Bind(1, r.uid)
        .Bind(2, r.createdAt)
        .Bind(3, std::string_view(r.description))
        .Bind(4, std::string_view(r.report));
    st.Run();
    // Read straight after Run, before another insert on this connection can replace the id.
    return (*lease_)->LastInsertId();
}

// The bound is inclusive: a report made exactly at the given time counts.
int64_t SqliteTransaction::CountBugReportsSince(int64_t uid, int64_t time) {
    auto st =
        (*lease_)->Prepare("SELECT COUNT(*) FROM bug_reports WHERE uid = ? AND created_at >= ?");
    st.Bind(1, uid).Bind(2, time);
    return st.Step() ? st.Int64(0) : 0;
}

// The first request fixes the time. Asked at 100 and again at 500, the second insert does nothing
// and the SELECT returns 100 both times.
int64_t SqliteTransaction::RequestDeletion(int64_t uid, int64_t at) {
    RequireWrite();
    {
        auto insert = (*lease_)->Prepare(
            "INSERT INTO deletion_requests (uid, requested_at) VALUES (?, ?) "
            "ON CONFLICT (uid) DO NOTHING");
        insert.Bind(1, uid).Bind(2, at);
        insert.Run();
    }
    auto st = (*lease_)->Prepare("SELECT requested_at FROM deletion_requests WHERE uid = ?");
    st.Bind(1, uid);
    return st.Step() ? st.Int64(0) : at;
}

// Requests already marked done are left out. The longest waiting come first, with uid settling
// ties.
std::vector<int64_t> SqliteTransaction::DueDeletions(int64_t time) {
    auto st = (*lease_)->Prepare(
        "SELECT uid FROM deletion_requests WHERE done_at IS NULL AND requested_at <= ? "
        "ORDER BY requested_at, uid");
    st.Bind(1, time);
    std::vector<int64_t> out;
    while (st.Step()) {
        out.push_back(st.Int64(0));
    }
    return out;
}

// The request row stays and is stamped, which takes it out of DueDeletions.
void SqliteTransaction::MarkDeletionDone(int64_t uid, int64_t at) {
    RequireWrite();
    auto st = (*lease_)->Prepare("UPDATE deletion_requests SET done_at = ? WHERE uid = ?");
    st.Bind(1, at).Bind(2, uid);
    st.Run();
}

// The deletion_requests table is not in this list, so MarkDeletionDone still finds its row
// afterwards. A new statement added here must take the uid as its single parameter.
void SqliteTransaction::DeletePersonalData(int64_t uid) {
    RequireWrite();
    for (const char* sql :
         {"DELETE FROM sessions WHERE uid = ?", "DELETE FROM account_tokens WHERE uid = ?",
          "DELETE FROM accounts WHERE uid = ?", "DELETE FROM push_tokens WHERE uid = ?",
          "DELETE FROM platform_logins WHERE uid = ?", "DELETE FROM bug_reports WHERE uid = ?"}) {
        auto st = (*lease_)->Prepare(sql);
        st.Bind(1, uid);
        st.Run();
    }
}

}  // namespace mw::server
