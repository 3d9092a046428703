/*
 * Brings a database to the current schema by running numbered SQL steps in order. All holds the
 * steps, and Apply compares them with the versions recorded in schema_migrations and runs those
 * not yet recorded. Each step has a transaction of its own that covers both its SQL and its
 * record, so a step is either done and noted or not done at all. A database that is ahead of the
 * list is refused before any step runs.
 */
#include "server/sqlite/SqliteMigrations.h"

#include <ctime>
#include <string>

#include "server/StorageError.h"

namespace mw::server {

// The list is built once, on the first call, and the reference stays valid until the program ends.
// Versions must ascend, because Apply runs the steps in list order and takes the last one as the
// newest. A change to the schema needs a new step at the end: editing an old one does not reach
// databases that have recorded its version, and would leave them different from new ones.
const std::vector<SqliteMigration>& SqliteMigrations::All() {
    // Some steps also convert stored rows. Step 6 turns an age into a birth time: age 3 gives now
    // minus 3 * 86400 = 259200 seconds, and a missing age counts as 1. Step 8 inserts in id order
    // so that seq follows it. Step 11 derives a fee in whole numbers: prizemoney 50250 gives 50250
    // / 4 = 12562, plus 1000 is 13562, rounded down to 13500; the result is at most 4000000 and at
    // least 1000. Columns added as NOT NULL carry a default, which SQLite demands and existing
    // rows receive.
    static const std::vector<SqliteMigration> steps = {
        {1, R"sql(
CREATE TABLE players (
    uid INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    guest INTEGER NOT NULL DEFAULT 0,
    cash INTEGER NOT NULL DEFAULT 0,
    tokens INTEGER NOT NULL DEFAULT 0,
    gdp INTEGER NOT NULL DEFAULT 0,
    rank INTEGER NOT NULL DEFAULT 1,
    next_bonus INTEGER NOT NULL DEFAULT 0,
    bonus_count INTEGER NOT NULL DEFAULT 1,
    next_pvp INTEGER NOT NULL DEFAULT 0,
    pvp_score REAL NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE TABLE sessions (
    token_hash BLOB PRIMARY KEY,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    created_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX sessions_by_uid ON sessions(uid);
CREATE INDEX sessions_by_expiry ON sessions(expires_at);
)sql"},
        {2, R"sql(
CREATE TABLE races (
    id INTEGER PRIMARY KEY,
    race_time INTEGER NOT NULL,
    grade INTEGER NOT NULL,
    version TEXT NOT NULL,
    details_seed INTEGER NOT NULL,
    result_seed INTEGER NOT NULL,
    status INTEGER NOT NULL,
    length INTEGER NOT NULL,
    finish_time INTEGER NOT NULL DEFAULT 0,
    outcome TEXT NOT NULL DEFAULT ''
);
CREATE INDEX races_by_time ON races(race_time);
CREATE INDEX races_unfinished ON races(race_time) WHERE status < 4;
)sql"},
        {3, R"sql(
CREATE UNIQUE INDEX players_by_name ON players(name COLLATE NOCASE) WHERE name <> '';
CREATE TABLE accounts (
    uid INTEGER PRIMARY KEY REFERENCES players(uid) ON DELETE CASCADE,
    email TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    activated INTEGER NOT NULL DEFAULT 0,
    subscriber INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE account_tokens (
    token_hash BLOB PRIMARY KEY,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    kind INTEGER NOT NULL,
    expires_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX account_tokens_by_uid ON account_tokens(uid, kind);
CREATE TABLE used_nonces (
    nonce TEXT PRIMARY KEY,
    expires_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE platform_logins (
    platform_uid TEXT PRIMARY KEY,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE
) WITHOUT ROWID;
CREATE TABLE push_tokens (
    uid INTEGER PRIMARY KEY REFERENCES players(uid) ON DELETE CASCADE,
    token TEXT NOT NULL,
    active INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
)sql"},
        {4, R"sql(
ALTER TABLE players ADD COLUMN kennels INTEGER NOT NULL DEFAULT 2;
ALTER TABLE players ADD COLUMN storage INTEGER NOT NULL DEFAULT 5;
CREATE TABLE runners (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    position INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL,
    state INTEGER NOT NULL DEFAULT 0,
    entered_in INTEGER NOT NULL DEFAULT 0,
    attrs TEXT NOT NULL DEFAULT '{}'
);
CREATE INDEX runners_by_uid ON runners(uid, position, id);
CREATE TABLE items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    item_id INTEGER NOT NULL,
    quantity INTEGER NOT NULL
);
CREATE INDEX items_by_uid ON items(uid);
CREATE TABLE equipment (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    seed INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    runner_id INTEGER NOT NULL DEFAULT 0,
    last_equip INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX equipment_by_uid ON equipment(uid);
CREATE TABLE bets (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    race_id INTEGER NOT NULL REFERENCES races(id),
    bet_type INTEGER NOT NULL,
    selections TEXT NOT NULL,
    amount INTEGER NOT NULL CHECK (amount > 0),
    combinations INTEGER NOT NULL CHECK (combinations > 0),
    total INTEGER NOT NULL CHECK (total > 0),
    placed_at INTEGER NOT NULL,
    settled INTEGER NOT NULL DEFAULT 0,
    payout INTEGER NOT NULL DEFAULT 0,
    claimed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX bets_open_by_uid ON bets(uid) WHERE claimed = 0;
CREATE INDEX bets_by_race ON bets(race_id, total);
CREATE TABLE activity (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    at INTEGER NOT NULL,
    text TEXT NOT NULL
);
CREATE INDEX activity_by_time ON activity(at);
)sql"},
        {5, R"sql(
CREATE INDEX runners_by_race ON runners(entered_in) WHERE entered_in > 0;
)sql"},
        {6, R"sql(
ALTER TABLE runners ADD COLUMN alive INTEGER NOT NULL DEFAULT 1;
ALTER TABLE runners ADD COLUMN born_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runners ADD COLUMN health INTEGER NOT NULL DEFAULT 100;
ALTER TABLE runners ADD COLUMN health_since INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runners ADD COLUMN happiness INTEGER NOT NULL DEFAULT 100;
ALTER TABLE runners ADD COLUMN happiness_since INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runners ADD COLUMN fatigue INTEGER NOT NULL DEFAULT 100;
ALTER TABLE runners ADD COLUMN fatigue_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runners ADD COLUMN hungry INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runners ADD COLUMN playtime INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runners ADD COLUMN training INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runners ADD COLUMN stud_end INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runners ADD COLUMN next_treat INTEGER NOT NULL DEFAULT 0;
-- Hounds stored before their life was kept keep the age they had, counted from now on.
UPDATE runners SET born_at = CAST(strftime('%s', 'now') AS INTEGER)
    - 86400 * COALESCE(json_extract(attrs, '$.age'), 1);
CREATE TABLE kennel_quotes (
    uid INTEGER PRIMARY KEY REFERENCES players(uid) ON DELETE CASCADE,
    kennels INTEGER NOT NULL,
    price INTEGER NOT NULL,
    quoted_at INTEGER NOT NULL
);
CREATE TABLE market_lists (
    uid INTEGER PRIMARY KEY REFERENCES players(uid) ON DELETE CASCADE,
    period INTEGER NOT NULL,
    served TEXT NOT NULL,
    bought TEXT NOT NULL
);
CREATE TABLE runner_starts (
    runner_id INTEGER NOT NULL REFERENCES runners(id) ON DELETE CASCADE,
    race_id INTEGER NOT NULL,
    place INTEGER NOT NULL,
    wet INTEGER NOT NULL,
    length INTEGER NOT NULL,
    PRIMARY KEY (runner_id, race_id)
) WITHOUT ROWID;
)sql"},
        {7, R"sql(
CREATE TABLE bug_reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER REFERENCES players(uid) ON DELETE SET NULL,
    created_at INTEGER NOT NULL,
    description TEXT NOT NULL,
    report TEXT NOT NULL
);
CREATE INDEX bug_reports_by_uid ON bug_reports(uid);
CREATE TABLE deletion_requests (
    uid INTEGER PRIMARY KEY REFERENCES players(uid),
    requested_at INTEGER NOT NULL,
    done_at INTEGER
);
CREATE INDEX deletion_requests_due ON deletion_requests(requested_at) WHERE done_at IS NULL;
)sql"},
        {8, R"sql(
ALTER TABLE races ADD COLUMN owner INTEGER NOT NULL DEFAULT 0;
ALTER TABLE races ADD COLUMN entry_fee INTEGER NOT NULL DEFAULT 0;
ALTER TABLE races ADD COLUMN name TEXT NOT NULL DEFAULT '';
ALTER TABLE races ADD COLUMN requirements TEXT NOT NULL DEFAULT '';
ALTER TABLE races ADD COLUMN frozen INTEGER NOT NULL DEFAULT 0;
ALTER TABLE races ADD COLUMN entries TEXT NOT NULL DEFAULT '[]';
CREATE TABLE race_entries (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    race_id INTEGER NOT NULL,
    runner_id INTEGER NOT NULL UNIQUE REFERENCES runners(id) ON DELETE CASCADE,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    fee INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX race_entries_by_race ON race_entries(race_id, seq);
-- Hounds entered before entries were kept race by race keep their place, in id order.
INSERT INTO race_entries (race_id, runner_id, uid, fee)
    SELECT entered_in, id, uid, 0 FROM runners WHERE entered_in > 0 ORDER BY id;
CREATE TABLE race_offers (
    uid INTEGER PRIMARY KEY REFERENCES players(uid) ON DELETE CASCADE,
    seeds TEXT NOT NULL,
    made_at INTEGER NOT NULL
);
CREATE TABLE player_messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    msg TEXT NOT NULL,
    head TEXT NOT NULL,
    ico TEXT NOT NULL
);
CREATE INDEX player_messages_by_uid ON player_messages(uid, id);
)sql"},
        {9, R"sql(
CREATE TABLE craftings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    piece_id INTEGER NOT NULL,
    seed INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    crafted_at INTEGER NOT NULL,
    announced_at INTEGER
);
CREATE INDEX craftings_unannounced ON craftings(uid, id) WHERE announced_at IS NULL;
)sql"},
        {10, R"sql(
CREATE TABLE training_checks (
    check_hash BLOB PRIMARY KEY,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    runner_id INTEGER NOT NULL REFERENCES runners(id) ON DELETE CASCADE,
    issued_at INTEGER NOT NULL,
    spent_at INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;
CREATE INDEX training_checks_by_runner ON training_checks(runner_id);
CREATE INDEX training_checks_by_issue ON training_checks(issued_at);
CREATE INDEX training_checks_spent ON training_checks(spent_at) WHERE spent_at > 0;
)sql"},
        {11, R"sql(
CREATE TABLE studs (
    runner_id INTEGER PRIMARY KEY REFERENCES runners(id) ON DELETE CASCADE,
    uid INTEGER NOT NULL,
    fee INTEGER NOT NULL,
    house INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX studs_by_fee ON studs(fee, uid, house);
-- Males already out for stud, at the fee their record gives.
INSERT INTO studs (runner_id, uid, fee)
    SELECT id, uid, MIN(4000000, (1000 + MAX(0, CAST(COALESCE(json_extract(attrs, '$.prizemoney'),
                                                              0) AS INTEGER)) / 4) / 100 * 100)
    FROM runners
    WHERE state = 2 AND alive <> 2 AND COALESCE(json_extract(attrs, '$.gender'), 1) = 1
        AND COALESCE(json_extract(attrs, '$.races'), 0) >= 30;
CREATE TABLE breedings (
    puppy_id INTEGER PRIMARY KEY REFERENCES runners(id) ON DELETE CASCADE,
    uid INTEGER NOT NULL REFERENCES players(uid) ON DELETE CASCADE,
    sire INTEGER NOT NULL,
    dam INTEGER NOT NULL,
    seed INTEGER NOT NULL,
    fee INTEGER NOT NULL,
    bred_at INTEGER NOT NULL,
    chat_line TEXT NOT NULL,
    chat_posted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX breedings_to_announce ON breedings(uid, bred_at) WHERE chat_posted = 0;
)sql"},
    };
    // Deleting a player removes most dependent rows by cascade, but bug_reports keeps its rows
    // with uid set to NULL, and a row in deletion_requests blocks the delete, as it has no ON
    // DELETE rule. Bets block the deletion of their race in the same way. Several indexes are
    // partial, such as races_unfinished with status < 4: a query can use one only if its own
    // condition implies the index's. players_by_name ignores ASCII case, so "Ann" and "ann"
    // collide, while empty names may repeat.
    return steps;
}

// Returns how many steps this call ran: 11 for an empty database, 3 for one at version 8, 0 for
// one that is up to date. On an error it throws; the steps committed before stay in place, and the
// next call goes on with the one that failed.
int SqliteMigrations::Apply(SqliteConnection& connection) {
    // Must come first, as the queries below cannot be prepared without the table. On later runs it
    // changes nothing.
    connection.Exec(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
        "applied_at INTEGER NOT NULL)");
    {
        auto newest = connection.Prepare("SELECT MAX(version) FROM schema_migrations");
        // MAX over an empty table still returns a row, holding NULL, hence the IsNull test for a
        // new database. With a list ending at 11, a recorded 12 is refused, while 11 or less goes
        // on. Older code could misread or damage tables whose later layout it does not know.
        if (newest.Step() && !newest.IsNull(0) && newest.Int64(0) > All().back().version) {
            throw StorageError("the database was written by a newer server (schema version " +
                               std::to_string(newest.Int64(0)) + ")");
        }
    }
    int applied = 0;
    for (const auto& step : All()) {
        // IMMEDIATE takes the write lock now instead of at the first write. If two processes start
        // on the same database, the second waits here, within the connection's busy timeout, until
        // the first has committed the step. This line stands outside the try block because a
        // failed BEGIN leaves no transaction to roll back.
        connection.Exec("BEGIN IMMEDIATE");
        try {
            bool done = false;
            {
                // Asked again for each step, inside its transaction, because another process may
                // have run the step since the newest version was read. Most steps create tables
                // without IF NOT EXISTS, so running one twice would fail.
                auto check =
                    connection.Prepare("SELECT 1 FROM schema_migrations WHERE version = ?");
                check.Bind(1, static_cast<int64_t>(step.version));
                done = check.Step();
            }
            if (!done) {
                // A step holds several statements, which Exec runs in turn; Prepare would compile
                // only the first. SQLite can roll back changes to the schema too, so tables made
                // by a step that fails halfway disappear again.
                connection.Exec(step.sql);
                auto record = connection.Prepare(
                    "INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)");
                // Parameters count from 1: the version, then the present time in Unix seconds.
                // Only the version decides whether a step runs again.
                record.Bind(1, static_cast<int64_t>(step.version))
                    .Bind(2, static_cast<int64_t>(std::time(nullptr)));
                record.Run();
                ++applied;
            }
            // Also reached when the step was already recorded; the transaction then only held the
            // check and must still end before the next BEGIN.
            connection.Exec("COMMIT");
        } catch (...) {
            // Undoes the step along with its record, then passes the error on, so that later steps
            // do not run on a schema that lacks this one.
            connection.Exec("ROLLBACK");
            throw;
        }
    }
    return applied;
}

}  // namespace mw::server
