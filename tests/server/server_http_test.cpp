/*
 * Drives a running server over HTTP and checks sign-in, refusals, logging and database upgrades
 * from the outside. Requests go through the fixture, which posts an address built by WithEnvelope
 * and hands back the status and the parsed JSON. A guest is created first where a test needs a
 * real token, since that reply is where the token comes from. The migration tests also open the
 * database file directly, once the server or storage that used it has been shut.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "server/SessionTokens.h"
#include "server/StorageError.h"
#include "server/sqlite/SqliteMigrations.h"
#include "server/sqlite/SqliteStorage.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerFixture;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ServerHttp, GuestSignsInAgainWithItsToken) {
    ServerFixture f;
    const auto guest = f.Post(ServerFixture::WithEnvelope("createGuest.php", ""));
    ASSERT_EQ(guest.status, 200) << guest.body;
    const std::string tok = json::GetString(guest.json, "tok");
    // 32 bytes written as 64 lower-case hex digits; regex_match must cover the whole string, so a
    // longer token fails as well.
    EXPECT_TRUE(std::regex_match(tok, std::regex("[0-9a-f]{64}")));
    EXPECT_EQ(json::GetInt(guest.json, "newuser"), 1);
    EXPECT_EQ(json::GetInt(guest.json, "guest"), 1);
    // The JSON type is checked directly, because the json getters also read numbers sent as
    // strings and would not notice a change of form.
    EXPECT_TRUE(guest.json["cash"].is_string());
    EXPECT_TRUE(guest.json["uid"].is_string());
    EXPECT_TRUE(guest.json["rank"].is_string());
    EXPECT_TRUE(guest.json["pvp_score"].is_string());
    EXPECT_EQ(json::GetInt64(guest.json, "time"), ServerFixture::kStart);

    f.Clock().Advance(3600);
    const auto login = f.Post(ServerFixture::WithEnvelope("login-token.php", tok));
    ASSERT_EQ(login.status, 200);
    EXPECT_FALSE(json::Has(login.json, "fail"));
    for (const char* key : {"uid", "uname", "cash", "tokens", "guest", "rank"}) {
        EXPECT_EQ(login.json[key], guest.json[key]) << key;
    }
    EXPECT_FALSE(json::Has(login.json, "newuser"));
    EXPECT_EQ(json::GetInt64(login.json, "time"), ServerFixture::kStart + 3600);

    // Two guests are two accounts.
    const auto other = f.Post(ServerFixture::WithEnvelope("createGuest.php", ""));
    EXPECT_NE(other.json["uid"], guest.json["uid"]);
    EXPECT_NE(other.json["tok"], guest.json["tok"]);
}

TEST(ServerHttp, RetriedEnvelopeUsesTheLastToken) {
    ServerFixture f;
    const std::string tok =
        json::GetString(f.Post(ServerFixture::WithEnvelope("createGuest.php", "")).json, "tok");
    // Has the right shape, 64 hex digits, but belongs to no guest.
    const std::string stale = std::string(64, '0');
    // The inner call adds the first token and the outer call adds another behind it, so the
    // address carries two. Both orders are tried: a server that accepted any valid token among
    // them would pass the first check and fail the second.
    const auto good = f.Post(
        ServerFixture::WithEnvelope(ServerFixture::WithEnvelope("login-token.php", stale), tok));
    EXPECT_TRUE(json::Has(good.json, "uid")) << good.body;
    const auto bad = f.Post(
        ServerFixture::WithEnvelope(ServerFixture::WithEnvelope("login-token.php", tok), stale));
    EXPECT_TRUE(json::Has(bad.json, "fail")) << bad.body;
    EXPECT_FALSE(json::Has(bad.json, "uid"));
}

TEST(ServerHttp, RefusesWhatItCannotServe) {
    ServerFixture f;
    const std::string ok = ServerFixture::WithEnvelope("createGuest.php", "");
    struct Case {
        const char* what;
        std::string address;
        std::string body;
        std::string type;
        int status;
    };
    // The two size rows sit on either side of the limit of 65,536 bytes: "un=" and 65,536 letters
    // make 65,539, while "un=" and 65,533 letters make exactly 65,536, which is still served.
    const std::vector<Case> cases = {
        {"unknown script", ServerFixture::WithEnvelope("nothere.php", ""), "", "", 404},
        {"path outside the script names", ServerFixture::WithEnvelope("../createGuest.php", ""), "",
         "", 404},
        {"bad escape in the query", ok + "&x=%G0", "", "", 400},
        {"bad escape in the body", ok, "un=%", "application/x-www-form-urlencoded", 400},
        {"body not UTF-8", ok, "un=%FF", "application/x-www-form-urlencoded", 400},
        {"body of another type", ok, "{\"un\":1}", "application/json", 400},
        {"body over 64 KiB", ok, "un=" + std::string(64 * 1024, 'a'),
         "application/x-www-form-urlencoded", 413},
        {"body of exactly 64 KiB", ok, "un=" + std::string(64 * 1024 - 3, 'a'),
         "application/x-www-form-urlencoded", 200},
        {"form type with a charset", ok, "un=a", "application/x-www-form-urlencoded; charset=UTF-8",
         200},
    };
    for (const auto& c : cases) {
        const auto r = f.Post(c.address, c.body, c.type);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        // Refusals answer with a JSON object too, so a client can parse the body whatever the
        // status.
        EXPECT_TRUE(r.json.is_object()) << c.what;
    }
}

TEST(ServerHttp, NoTokenInTheLogOrTheDatabase) {
    ServerFixture f;
    std::vector<std::string> tokens;
    for (int i = 0; i < 2; ++i) {
        tokens.push_back(json::GetString(
            f.Post(ServerFixture::WithEnvelope("createGuest.php?x=1", "")).json, "tok"));
    }
    // Real tokens go down several paths that could write an address to the log: a plain login, a
    // repeated envelope, an unknown script and a query that fails to decode.
    for (int i = 0; i < 3; ++i) {
        f.Post(ServerFixture::WithEnvelope("login-token.php", tokens[0]));
        f.Post(ServerFixture::WithEnvelope(ServerFixture::WithEnvelope("login-token.php", "x"),
                                           tokens[1]));
        f.Post(ServerFixture::WithEnvelope("nothere.php", tokens[0]));
        f.Post(ServerFixture::WithEnvelope("login-token.php", tokens[1]) + "&bad=%zz");
    }
    // A body above the limit, sent with a real token, gives the log the 413 entry looked for
    // below.
    f.Post(ServerFixture::WithEnvelope("login-token.php", tokens[0]), std::string(70000, 'a'));
    // Stopped first, so that the log and the database are not being written while they are read.
    f.StopServer();

    const std::string log = f.LogText();
    EXPECT_NE(log.find("login-token.php"), std::string::npos) << log;
    EXPECT_NE(log.find(" 413"), std::string::npos) << log;
    // In SQLite's write-ahead mode, recent commits can sit in the -wal file and not yet in the
    // main one, so both are searched.
    const std::string db = ReadFile(f.DbPath()) + ReadFile(f.DbPath() + "-wal");
    ASSERT_FALSE(db.empty());
    for (const auto& tok : tokens) {
        ASSERT_EQ(tok.size(), 64u);
        // Searching for the first 16 digits also catches a token that was shortened before it was
        // logged.
        EXPECT_EQ(log.find(tok.substr(0, 16)), std::string::npos) << log;
        EXPECT_EQ(db.find(tok), std::string::npos);
        // The hex search would miss a token stored as a blob, so its digits are turned back into
        // 32 bytes and looked for as well.
        std::string raw;
        for (size_t i = 0; i < tok.size(); i += 2) {
            raw.push_back(static_cast<char>(std::stoi(tok.substr(i, 2), nullptr, 16)));
        }
        EXPECT_EQ(db.find(raw), std::string::npos);
    }
}

TEST(ServerHttp, MigrationsRunOnceAndDataSurvivesARestart) {
    ServerFixture f;
    const std::string tok =
        json::GetString(f.Post(ServerFixture::WithEnvelope("createGuest.php", "")).json, "tok");
    f.Restart();
    EXPECT_TRUE(json::Has(f.Post(ServerFixture::WithEnvelope("login-token.php", tok)).json, "uid"));
    f.StopServer();

    SqliteStorage again(f.DbPath());
    EXPECT_EQ(again.MigrationsApplied(), 0);
    SqliteConnection db(f.DbPath());
    auto count = db.Prepare("SELECT COUNT(*), MAX(version) FROM schema_migrations");
    ASSERT_TRUE(count.Step());
    // One row for each known migration, with the last version as the highest, shows that the
    // restart recorded none a second time.
    EXPECT_EQ(count.Int64(0), static_cast<int64_t>(SqliteMigrations::All().size()));
    EXPECT_EQ(count.Int64(1), SqliteMigrations::All().back().version);
}

TEST(ServerHttp, FreshDatabaseGetsEveryMigrationAndANewerOneIsRefused) {
    testing::TempDir dir;
    const std::string path = (dir.Path() / "m.db").string();
    {
        // The block closes the storage before the next one opens the same file by a plain
        // connection.
        SqliteStorage fresh(path);
        EXPECT_EQ(fresh.MigrationsApplied(), static_cast<int>(SqliteMigrations::All().size()));
    }
    {
        SqliteConnection db(path);
        // Makes the file look as if a later server had upgraded it: 9999 is a version this build
        // has no migration for.
        db.Exec("INSERT INTO schema_migrations (version, applied_at) VALUES (9999, 0)");
    }
    EXPECT_THROW(SqliteStorage{path}, StorageError);
}

}  // namespace
}  // namespace mw::server
