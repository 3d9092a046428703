// The account, sign-in and push-token operations of SqliteTransaction.
#include "server/StorageError.h"
#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

namespace {

// Account, token, nonce, login and session calls each become one SQL statement prepared on the
// leased connection, with values bound by position. Writers call RequireWrite before preparing
// anything, while the lookups skip it and give nullopt when no row matches. Account rows are
// selected with this column list and read by ReadAccount, so the order of the names is a contract
// between them. Tokens and nonces carry an expiry that neither FindAccountToken nor UseNonce
// checks; old rows stay until the matching delete is called with a time.
constexpr const char* kAccountColumns = "uid, email, password_hash, activated, subscriber";

// Reads by index, so 0 to 4 must follow kAccountColumns; a name added in the middle would shift
// the later fields without a compile error. Call it only after Step has returned true.
AccountRecord ReadAccount(const SqliteStatement& row) {
    AccountRecord a;
    a.uid = row.Int64(0);
    a.email = row.Text(1);
    a.passwordHash = row.Text(2);
    a.activated = row.Int64(3) != 0;
    a.subscriber = row.Int64(4) != 0;
    return a;
}

}  // namespace

// NOCASE in SQLite folds ASCII letters only, so "Rex" finds "REX" but accented letters must match
// exactly. Only the first row is read and no order is asked for.
std::optional<int64_t> SqliteTransaction::FindPlayerByName(const std::string& name) {
    auto st =
        (*lease_)->Prepare("SELECT uid FROM players WHERE name = ? COLLATE NOCASE AND name <> ''");
    st.Bind(1, std::string_view(name));
    if (!st.Step()) {
        return std::nullopt;
    }
    return st.Int64(0);
}

// The binds follow kAccountColumns. A new account column needs a placeholder and a bind here, a
// field in ReadAccount and a place in UpdateAccount.
void SqliteTransaction::InsertAccount(const AccountRecord& a) {
    RequireWrite();
    auto st = (*lease_)->Prepare(std::string("INSERT INTO accounts (") + kAccountColumns +
                                 ") VALUES (?, ?, ?, ?, ?)");
    st.Bind(1, a.uid)
        .Bind(2, std::string_view(a.email))
        .Bind(3, std::string_view(a.passwordHash))
        .Bind(4, static_cast<int64_t>(a.activated))
        .Bind(5, static_cast<int64_t>(a.subscriber));
    st.Run();
}

std::optional<AccountRecord> SqliteTransaction::FindAccount(int64_t uid) {
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kAccountColumns +
                                 " FROM accounts WHERE uid = ?");
    st.Bind(1, uid);
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadAccount(st);
}

// No collation is named here, unlike in FindPlayerByName, so the handling of letter case rests on
// the column's definition and on the spelling the caller passes.
std::optional<AccountRecord> SqliteTransaction::FindAccountByEmail(const std::string& email) {
    auto st = (*lease_)->Prepare(std::string("SELECT ") + kAccountColumns +
                                 " FROM accounts WHERE email = ?");
    st.Bind(1, std::string_view(email));
    if (!st.Step()) {
        return std::nullopt;
    }
    return ReadAccount(st);
}

// Overwrites all four fields, so start from a record read in full. The uid is bound last, as the
// key; if it matches no row, nothing changes and the caller is not told.
void SqliteTransaction::UpdateAccount(const AccountRecord& a) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "UPDATE accounts SET email = ?, password_hash = ?, activated = ?, subscriber = ? "
        "WHERE uid = ?");
    st.Bind(1, std::string_view(a.email))
        .Bind(2, std::string_view(a.passwordHash))
        .Bind(3, static_cast<int64_t>(a.activated))
        .Bind(4, static_cast<int64_t>(a.subscriber))
        .Bind(5, a.uid);
    st.Run();
}

void SqliteTransaction::InsertAccountToken(const TokenHash& hash, const AccountTokenRecord& t) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO account_tokens (token_hash, uid, kind, expires_at) VALUES (?, ?, ?, ?)");
    // The hash is bound as a blob here and in both lookups by hash. SQLite never treats a blob as
    // equal to a text, so the three must keep using the same form.
    st.BindBlob(1, hash).Bind(2, t.uid).Bind(3, static_cast<int64_t>(t.kind)).Bind(4, t.expiresAt);
    st.Run();
}

std::optional<AccountTokenRecord> SqliteTransaction::FindAccountToken(const TokenHash& hash) {
    auto st =
        (*lease_)->Prepare("SELECT uid, kind, expires_at FROM account_tokens WHERE token_hash = ?");
    st.BindBlob(1, hash);
    if (!st.Step()) {
        return std::nullopt;
    }
    // The kind comes back from its stored integer without a range check, so the enum's numbers
    // must stay fixed while rows exist.
    return AccountTokenRecord{st.Int64(0), static_cast<AccountTokenKind>(st.Int64(1)), st.Int64(2)};
}

void SqliteTransaction::DeleteAccountToken(const TokenHash& hash) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM account_tokens WHERE token_hash = ?");
    st.BindBlob(1, hash);
    st.Run();
}

void SqliteTransaction::DeleteAccountTokens(int64_t uid, AccountTokenKind kind) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM account_tokens WHERE uid = ? AND kind = ?");
    st.Bind(1, uid).Bind(2, static_cast<int64_t>(kind));
    st.Run();
}

int64_t SqliteTransaction::DeleteExpiredAccountTokens(int64_t now) {
    RequireWrite();
    // The limit is inclusive: a token with expires_at 1000 is kept at now = 999 and removed at now
    // = 1000.
    auto st = (*lease_)->Prepare("DELETE FROM account_tokens WHERE expires_at <= ?");
    st.Bind(1, now);
    st.Run();
    return (*lease_)->Changes();
}

// The insert is also the test. A new nonce adds a row, Changes is 1 and the result is true; a
// repeated one hits the conflict clause, adds nothing and gives false. This depends on a
// uniqueness constraint on the nonce.
bool SqliteTransaction::UseNonce(const std::string& nonce, int64_t expiresAt) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO used_nonces (nonce, expires_at) VALUES (?, ?) ON CONFLICT DO NOTHING");
    st.Bind(1, std::string_view(nonce)).Bind(2, expiresAt);
    st.Run();
    return (*lease_)->Changes() == 1;
}

// Once its row is gone a nonce counts as new again, so expiresAt has to outlast the time in which
// the nonce could still be accepted.
int64_t SqliteTransaction::DeleteExpiredNonces(int64_t now) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM used_nonces WHERE expires_at <= ?");
    st.Bind(1, now);
    st.Run();
    return (*lease_)->Changes();
}

std::optional<int64_t> SqliteTransaction::FindPlatformLogin(const std::string& platformUserId) {
    auto st = (*lease_)->Prepare("SELECT uid FROM platform_logins WHERE platform_uid = ?");
    st.Bind(1, std::string_view(platformUserId));
    if (!st.Step()) {
        return std::nullopt;
    }
    return st.Int64(0);
}

void SqliteTransaction::InsertPlatformLogin(const std::string& platformUserId, int64_t uid) {
    RequireWrite();
    auto st = (*lease_)->Prepare("INSERT INTO platform_logins (platform_uid, uid) VALUES (?, ?)");
    st.Bind(1, std::string_view(platformUserId)).Bind(2, uid);
    st.Run();
}

// Keeps one row per player: the first call inserts, and a later one replaces token, active flag
// and time together. In the update, excluded means the row that could not be inserted.
void SqliteTransaction::SetPushToken(int64_t uid, const std::string& token, bool active,
                                     int64_t now) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO push_tokens (uid, token, active, updated_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (uid) DO UPDATE SET token = excluded.token, active = excluded.active, "
        "updated_at = excluded.updated_at");
    st.Bind(1, uid)
        .Bind(2, std::string_view(token))
        .Bind(3, static_cast<int64_t>(active))
        .Bind(4, now);
    st.Run();
}

void SqliteTransaction::DeleteSessionsOf(int64_t uid) {
    RequireWrite();
    auto st = (*lease_)->Prepare("DELETE FROM sessions WHERE uid = ?");
    st.Bind(1, uid);
    st.Run();
}

}  // namespace mw::server
