// The training operations of SqliteTransaction: one-time checks of started trainings.
#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

// The row is keyed by the hash, and spent_at is stored as given: DeleteStaleTrainingChecks counts
// a value above 0 as spent.
void SqliteTransaction::InsertTrainingCheck(const TokenHash& hash,
                                            const TrainingCheckRecord& check) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO training_checks (check_hash, uid, runner_id, issued_at, spent_at) "
        "VALUES (?, ?, ?, ?, ?)");
    st.BindBlob(1, hash)
        .Bind(2, check.uid)
        .Bind(3, check.runnerId)
        .Bind(4, check.issuedAt)
        .Bind(5, check.spentAt);
    st.Run();
}

// A spent check is returned like an unspent one, so the caller has to look at the spent time.
// Nullopt means that the hash is unknown.
std::optional<TrainingCheckRecord> SqliteTransaction::FindTrainingCheck(const TokenHash& hash) {
    auto st = (*lease_)->Prepare(
        "SELECT uid, runner_id, issued_at, spent_at FROM training_checks WHERE check_hash = ?");
    st.BindBlob(1, hash);
    if (!st.Step()) {
        return std::nullopt;
    }
    return TrainingCheckRecord{st.Int64(0), st.Int64(1), st.Int64(2), st.Int64(3)};
}

// The time must be above 0 for the row to count as spent. An unknown hash updates nothing.
void SqliteTransaction::SpendTrainingCheck(const TokenHash& hash, int64_t at) {
    RequireWrite();
    auto st = (*lease_)->Prepare("UPDATE training_checks SET spent_at = ? WHERE check_hash = ?");
    st.Bind(1, at).BindBlob(2, hash);
    st.Run();
}

void SqliteTransaction::DeleteTrainingChecksOf(int64_t runnerId) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM training_checks WHERE runner_id = ?");
    st.Bind(1, runnerId);
    st.Run();
}

// Spent checks go whatever their age, unspent ones when issued before the bound. With a bound of
// 100, an unspent check issued at 100 stays. Returns the number removed.
int64_t SqliteTransaction::DeleteStaleTrainingChecks(int64_t issuedBefore) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM training_checks WHERE spent_at > 0 OR issued_at < ?");
    st.Bind(1, issuedBefore);
    st.Run();
    return (*lease_)->Changes();
}

}  // namespace mw::server
