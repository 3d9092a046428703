// Players' hounds in programme races and in private races, against the in-process server on a
// manual clock.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "server/ActivityText.h"
#include "server/RaceField.h"
#include "server/RaceFinish.h"
#include "server/RaceProgramme.h"
#include "server/sqlite/SqliteStorage.h"
#include "tests/server/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerFixture;

// Clock readings in these tests are in seconds, and a hound's age is set by moving bornAt back by
// multiples of this.
constexpr int64_t kDay = 24 * 3600;

// Flattens a reply's messages to one "head|msg|ico" line each, in reply order, so a test can
// compare the whole set as one string or search it for a phrase. A message with only a text comes
// out as "|text|".
std::string Messages(const JSONObject& reply) {
    std::string out;
    for (const auto& m : json::GetArray(reply, "messages")) {
        out += json::GetString(m, "head") + "|" + json::GetString(m, "msg") + "|" +
               json::GetString(m, "ico") + "\n";
    }
    return out;
}

// A server, its players and their hounds.
struct Track {
    struct Player {
        std::string tok;
        int64_t uid = 0;
    };

    ServerFixture f;

    explicit Track(GameServerConfig config = ServerFixture::Cheap()) : f(std::move(config)) {}

    // The token has to be filled in before the login is posted, because Post puts it in the
    // envelope; the uid is known only from the login's reply.
    Player NewPlayer() {
        Player p;
        p.tok = f.NewGuest();
        p.uid = json::GetInt64(Post(p, "login-token.php"), "uid");
        return p;
    }
    JSONObject Post(const Player& p, const std::string& script) {
        return f.Post(ServerFixture::WithEnvelope(script, p.tok)).json;
    }
    // Runs `fn` in one write transaction and commits it afterwards, going straight to storage past
    // the scripts and their checks. `fn` must not commit by itself, and whatever it reads or
    // changes has to go through the transaction it is handed.
    template <typename Fn>
    void Write(Fn&& fn) {
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Write);
        fn(*tx);
        tx->Commit();
    }
    // A rested, happy three-day-old hound of that grade, then `tweak`ed.
    int64_t AddHound(int64_t uid, int32_t grade, const std::string& name = "Rex",
                     const std::function<void(RunnerRecord&)>& tweak = {}) {
        RunnerRecord r;
        r.uid = uid;
        r.name = name;
        r.attrs = R"({"gender":1,"color1":1193046,"color2":16711680,"color3":255,"strength":40,)"
                  R"("endurance":35,"focus":60,"reflexes":70,"recovery":20,"weight":31,"grade":)" +
                  std::to_string(grade) + "}";
        // One clock reading serves for all the stamps, so the levels set here are the hound's
        // levels at this very moment, and time counts from the same instant for each of them.
        const int64_t now = f.Clock().Now();
        r.bornAt = now - 3 * kDay;
        r.health = 100;
        r.happiness = 80;
        r.healthSince = r.happinessSince = r.fatigueAt = r.hungry = r.playtime = now;
        r.fatigue = 100;
        // Runs after the defaults and before the insert, so a tweak can adjust what is already
        // there: `bornAt -= 50 * kDay` makes the three-day-old hound 53 days old.
        if (tweak) {
            tweak(r);
        }
        int64_t id = 0;
        Write([&](StorageTransaction& tx) { id = tx.InsertRunner(r); });
        return id;
    }
    // Reads in a transaction of its own, so it sees what was last committed. The record is copied
    // out before the temporary transaction ends. The id must exist, as the result is dereferenced
    // unchecked; the same goes for Race and Cash.
    RunnerRecord Runner(int64_t id) {
        return *f.Server().GetStorage().Begin(TransactionMode::Read)->FindRunner(id);
    }
    JSONObject Attrs(int64_t id) { return json::Parse(Runner(id).attrs); }
    RaceRecord Race(int64_t id) {
        return *f.Server().GetStorage().Begin(TransactionMode::Read)->FindRace(id);
    }
    int64_t Cash(int64_t uid) {
        return f.Server().GetStorage().Begin(TransactionMode::Read)->FindPlayer(uid)->cash;
    }
    void SetCash(int64_t uid, int64_t cash) {
        Write([&](StorageTransaction& tx) {
            PlayerRecord p = *tx.FindPlayer(uid);
            p.cash = cash;
            tx.UpdatePlayer(p);
        });
    }
    // The races of the programme list open for entry, soonest first.
    std::vector<JSONObject> OpenRaces(const Player& p) {
        std::vector<JSONObject> out;
        const JSONObject reply = Post(p, "getRaces.php");
        for (const auto& r : json::GetArray(reply, "races")) {
            // The reply can hold races in other states too. Keeping only the open ones lets
            // callers pick by position: the front closes soonest, the back leaves the most time.
            if (json::GetInt(r, "st") == kRaceOpen) {
                out.push_back(r);
            }
        }
        return out;
    }
    JSONObject Enter(const Player& p, int64_t hound, int64_t race) {
        return Post(
            p, "enterRace.php?runner=" + std::to_string(hound) + "&race=" + std::to_string(race));
    }
    // The last open race of the list made someone's sweepstakes with that fee.
    int64_t Sweepstakes(const Player& p, int64_t owner, int64_t fee, const std::string& name = "") {
        // Starts from the stored row and changes only owner, fee and name, so time, grade and the
        // rest stay as the programme made them. At least one race must be open, since back() needs
        // a non-empty list.
        RaceRecord race = Race(json::GetInt64(OpenRaces(p).back(), "id"));
        race.owner = owner;
        race.entryFee = fee;
        race.name = name;
        Write([&](StorageTransaction& tx) { tx.UpdateRace(race); });
        return race.id;
    }
    // The scripts sent at the same moment, each on a connection of its own.
    std::vector<JSONObject> AtOnce(const Player& p, const std::vector<std::string>& scripts) {
        // A starting gate: each thread makes its client first, then counts itself in and spins
        // until all have done so. Without it the first request could be over before the last
        // thread had even started, and nothing would overlap.
        std::atomic<size_t> ready{0};
        // Sized before the threads start, so each one writes only its own slot and no lock is
        // needed; the reply at index i belongs to script i.
        std::vector<JSONObject> replies(scripts.size());
        std::vector<std::thread> threads;
        for (size_t i = 0; i < scripts.size(); ++i) {
            // The index is captured by value because the loop goes on changing it. Everything else
            // is captured by reference, which holds only because all threads are joined before
            // this function returns.
            threads.emplace_back([&, i] {
                auto client = f.NewClient();
                ready.fetch_add(1);
                while (ready.load() < scripts.size()) {
                    std::this_thread::yield();
                }
                auto res =
                    client->Post(("/app/" + ServerFixture::WithEnvelope(scripts[i], p.tok)).c_str(),
                                 "", "application/x-www-form-urlencoded");
                // A request that got no response leaves a default JSONObject, which has neither
                // "success" nor "race" in it.
                replies[i] = res ? json::Parse(res->body) : JSONObject();
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        return replies;
    }
    // Jumps the clock and ticks once, so that single tick has to deal with everything that fell
    // due in between. Setting the clock alone does no such work, a difference the first test uses
    // at the close of entries.
    void RunUntil(int64_t time) {
        f.Clock().Set(time);
        f.Server().Tick();
    }
    // Every row of every table but the sessions, as text: what a refusal must leave alone.
    std::string Snapshot() {
        sqlite3* db = nullptr;
        // Opens the database file on a read-only connection apart from the server's, so the text
        // shows committed rows and taking it cannot change them.
        sqlite3_open_v2(f.DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::ostringstream out;
        for (const char* table : {"players", "runners", "race_entries", "race_offers", "items",
                                  "player_messages", "runner_starts"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table).c_str(), -1, &st,
                               nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                out << table;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const auto* text = sqlite3_column_text(st, c);
                    // SQLite returns a null pointer for a NULL column, and streaming a null char
                    // pointer is undefined, so the word stands in for it.
                    out << " " << (text ? reinterpret_cast<const char*>(text) : "null");
                }
                out << "\n";
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out.str();
    }
};

// For one to eight players' hounds in a race: entered in order, frozen at the close of entries,
// drawn by the client from the server's JSON exactly as the server drew and settled it.
TEST(Racing, ClientsDrawTheServersRaceForOneToEightPlayersHounds) {
    Track t;
    const Track::Player watcher = t.NewPlayer();  // has no hound, so takes no messages
    std::vector<Track::Player> players;
    std::map<int64_t, int64_t> cashBefore;
    for (int i = 0; i < 8; ++i) {
        players.push_back(t.NewPlayer());
        cashBefore[players.back().uid] = t.Cash(players.back().uid);
    }
    const std::vector<JSONObject> open = t.OpenRaces(players[0]);
    ASSERT_GE(open.size(), 8u);
    // race id -> hound ids in entry order
    std::vector<std::pair<int64_t, std::vector<int64_t>>> races;
    // Race n takes the first n players, so player 0 ends with eight hounds in eight races and
    // player 7 with one: 36 hounds in all. Each player has a single hound per race, and it is made
    // at the race's own grade because entry checks both.
    for (size_t n = 1; n <= 8; ++n) {
        const JSONObject& race = open[n - 1];
        const int64_t raceId = json::GetInt64(race, "id");
        const int32_t grade = json::GetInt(race, "g");
        std::vector<int64_t> hounds;
        // Entered in reverse player order, so entry order is not id order.
        for (size_t i = n; i-- > 0;) {
            const int64_t hound = t.AddHound(players[i].uid, grade, "Hound " + std::to_string(i));
            ASSERT_TRUE(t.Enter(players[i], hound, raceId).contains("success"));
            EXPECT_EQ(t.Runner(hound).state, 1);
            hounds.push_back(hound);
        }
        races.emplace_back(raceId, hounds);
    }
    // Open for entry: no `b`, in the list and in a single race.
    const int64_t firstId = races[0].first;
    // Asked as the watcher, because results are delivered once, with their owner's next reply; a
    // request by one of the players would use up the messages checked at the end. The race is
    // returned by value, so it outlives the local reply.
    const auto getRace = [&](int64_t id) {
        const JSONObject reply = t.Post(watcher, "getRace.php?id=" + std::to_string(id));
        return json::GetObject(reply, "race");
    };
    EXPECT_FALSE(json::Has(getRace(firstId), "b"));
    for (const JSONObject& r : t.OpenRaces(watcher)) {
        EXPECT_FALSE(json::Has(r, "b")) << r.dump();
    }
    // At the close of entries, before any tick, `b` is what the freeze stores and keeps.
    const RaceRecord first = t.Race(firstId);
    // Only the clock moves here, without a Tick, so the reply has to show the betting state and
    // the drawn field by itself. The RunUntil below brings the tick that stores them.
    t.f.Clock().Set(first.raceTime - t.f.Server().Settings().entryClose);
    const JSONObject atClose = getRace(firstId);
    EXPECT_EQ(json::GetInt(atClose, "st"), kRaceBetting);
    ASSERT_TRUE(json::Has(atClose, "b")) << atClose.dump();
    t.RunUntil(first.raceTime - 30);
    EXPECT_TRUE(t.Race(firstId).frozen);
    EXPECT_EQ(getRace(firstId)["b"], atClose["b"]);

    int64_t lastTime = 0;
    for (const auto& [id, hounds] : races) {
        // Two minutes past the latest of the eight start times, one tick must have finished all of
        // them.
        lastTime = std::max(lastTime, t.Race(id).raceTime);
    }
    t.RunUntil(lastTime + 120);

    std::map<int64_t, int64_t> won;
    // Expected lines per owner, gathered race by race with the soonest first. The order matters,
    // since they are compared with the reply as one string.
    std::map<int64_t, std::vector<std::string>> texts;
    for (const auto& [raceId, hounds] : races) {
        const RaceRecord stored = t.Race(raceId);
        ASSERT_EQ(stored.status, kRaceFinished);
        // Emptied so that Create builds the race from `shown` and not from anything kept under the
        // same id.
        RaceData::ClearCache();
        const JSONObject shown = getRace(raceId);
        const auto client = RaceData::Create(shown);
        ASSERT_TRUE(client->winProcessed) << shown.dump();
        // The players' hounds sit in the first boxes drawn, in entry order.
        ASSERT_EQ(shown["b"].size(), hounds.size());
        for (size_t k = 0; k < hounds.size(); ++k) {
            // The draw list holds box numbers counted from 1, while `barriers` is indexed from 0.
            // If the list starts with 5, the hound entered first must be in barriers[4].
            const int32_t box = client->barrierDrawList[k];
            EXPECT_EQ(client->barriers[static_cast<size_t>(box - 1)]->runnerData->id, hounds[k]);
        }
        // Field, odds and result are the server's own.
        RaceData server;
        // Three sources are compared: the client's race built from the reply, the field generated
        // again from the stored row and its entries, and the stored outcome. A drift in any one of
        // them shows up below.
        RaceProgramme::Generate(stored, server, true, json::Parse(stored.entries));
        const RaceOutcome outcome = RaceProgramme::OutcomeFromJSON(stored.outcome);
        ASSERT_EQ(client->positions.size(), outcome.order.size());
        for (size_t box = 0; box < 8; ++box) {
            EXPECT_EQ(client->barriers[box]->runnerData->name,
                      server.barriers[box]->runnerData->name);
            EXPECT_EQ(client->barriers[box]->odds1, server.barriers[box]->odds1);
            EXPECT_EQ(client->barriers[box]->odds3, server.barriers[box]->odds3);
        }
        for (size_t i = 0; i < outcome.order.size(); ++i) {
            // `order` lists boxes by finishing place, so order[0] is the winner's box and times[0]
            // its time.
            EXPECT_EQ(client->positions[i]->barrier, outcome.order[i]) << raceId << " " << i;
            EXPECT_FLOAT_EQ(client->positions[i]->time, outcome.times[i]);
        }
        // Each hound: paid GetRacePayout of its place, its run recorded, home and tired.
        for (int64_t hound : hounds) {
            const RunnerRecord r = t.Runner(hound);
            // Stays 0 if the hound is missing from the result, which the assertion below catches
            // before the place is used for a payout. Places count from 1, so index 0 gives place
            // 1.
            int32_t place = 0;
            for (size_t i = 0; i < client->positions.size(); ++i) {
                if (client->positions[i]->runnerData->id == hound) {
                    place = static_cast<int32_t>(i + 1);
                }
            }
            ASSERT_GT(place, 0);
            const int64_t prize = client->GetRacePayout(place);
            // Added up per owner, as an owner can have hounds in several of the races.
            won[r.uid] += prize;
            std::string text = r.name + " finished " + RaceFinish::Ordinal(place) + " in Race #" +
                               std::to_string(raceId % 1000);
            if (prize > 0) {
                text += " and won <sprite=0>" + ActivityText::Money(prize);
            }
            texts[r.uid].push_back("|" + text + "|");
            EXPECT_EQ(r.state, 0);
            EXPECT_EQ(r.enteredIn, 0);
            // Works out as 100 - 26 = 74. A higher figure means a fresher hound. The 20 matches
            // the recovery AddHound writes into the attributes, so the two have to be changed
            // together.
            EXPECT_EQ(r.fatigue, 100 - (30 - 20 / 5));
            const JSONObject a = json::Parse(r.attrs);
            EXPECT_EQ(json::GetInt(a, "races"), 1);
            EXPECT_EQ(json::GetString(a, "history"), std::to_string(place));
            EXPECT_EQ(json::GetInt64(a, "prizemoney"), prize);
            const int32_t grade = json::GetInt(shown, "g");
            // A win moves the hound up one grade, so 5 becomes 4, but a grade 2 winner stays where
            // it is. The promotion message is expected straight after the result of the same race.
            const bool promoted = place == 1 && grade > 2;
            EXPECT_EQ(json::GetInt(a, "grade"), promoted ? grade - 1 : grade);
            if (promoted) {
                const std::string g = std::to_string(grade - 1);
                texts[r.uid].push_back(r.name + "\nhas been promoted to Grade " + g +
                                       "|It will now run in Grade " + g + " races|Promoted");
            }
        }
    }
    // Every owner's next reply brings its results and the balance they left; once.
    for (const Track::Player& p : players) {
        // The balance may differ from the start only by prizes, so this also checks that entering
        // these races cost nothing.
        EXPECT_EQ(t.Cash(p.uid), cashBefore[p.uid] + won[p.uid]);
        const JSONObject reply = t.Post(p, "getKennels.php");
        std::string expected;
        for (const std::string& line : texts[p.uid]) {
            expected += line + "\n";
        }
        EXPECT_EQ(Messages(reply), expected);
        EXPECT_EQ(json::GetInt64(reply, "cash"), t.Cash(p.uid));
        EXPECT_FALSE(json::Has(t.Post(p, "getKennels.php"), "messages"));
    }
    // The cache belongs to the process and not to this server, and another test's server may use
    // the same race ids.
    RaceData::ClearCache();
}

TEST(Racing, RaceScoreUsesBonusesCondition1Point6AndHealth) {
    Track t;
    const Track::Player p = t.NewPlayer();
    const int64_t id = t.AddHound(p.uid, 4);
    auto tx = t.f.Server().GetStorage().Begin(TransactionMode::Read);
    LoadedHound hound = *LoadedHound::Load(*tx, id);
    // A fixed seed and one box keep the track the same for every score, so two results can differ
    // only through the four values handed to the lambda.
    const RaceField::Track track = RaceField::TrackOf(123456, 4);
    const auto score = [&](int32_t health, int32_t fatigue, int32_t focus, int32_t bonus) {
        // Each call works on a copy, so the focus and bonus of one score do not leak into the
        // next.
        LoadedHound h = hound;
        h.attrs["focus"] = focus;
        h.bonuses.concentration = bonus;
        HoundCondition c;
        c.age = 3;
        c.health = health;
        c.happiness = 80;
        c.fatigue = fatigue;
        return RaceField::Score(h, c, track, track.boxes[0]);
    };
    // The baseline for the rest: full health and energy, focus 60, no bonus.
    const int64_t full = score(100, 100, 60, 0);
    EXPECT_GT(full, 1);
    EXPECT_EQ(score(50, 100, 60, 0), full);  // health 50 costs nothing
    EXPECT_EQ(score(25, 100, 60, 0), full / 2);
    // Below 50, health scales the score by health / 50. The multiplication comes first because 49
    // / 50 alone is 0 in integers; a full score of 1001 would give 49049 / 50 = 980.
    EXPECT_EQ(score(49, 100, 60, 0), full * 49 / 50);
    EXPECT_EQ(score(100, 30, 60, 0), full);  // the 1.2 rules would cut it below 50 energy
    EXPECT_LT(score(100, 19, 60, 0), full);
    // 98 with a bonus of 5 makes 103 and is cut to 100, the same as a plain 100. The check below
    // shows that focus does move the score, so this equality is not met for free.
    EXPECT_EQ(score(100, 100, 98, 5), score(100, 100, 100, 0));  // focus at most 100
    EXPECT_NE(score(100, 100, 95, 0), full);
}

// Entering twice takes one fee; a scratch while entries are open brings the hound home with its
// fee; after the close of entries it is refused.
TEST(Racing, EntryRetryScratchAndRefund) {
    Track t;
    const Track::Player owner = t.NewPlayer();
    const Track::Player p = t.NewPlayer();
    const int64_t raceId = t.Sweepstakes(p, owner.uid, 500, "Big Sweep");
    const RaceRecord race = t.Race(raceId);
    const int64_t hound = t.AddHound(p.uid, 3, "Rex");
    const int64_t cash = t.Cash(p.uid);

    const JSONObject entered = t.Enter(p, hound, raceId);
    ASSERT_TRUE(entered.contains("success")) << entered.dump();
    EXPECT_EQ(json::GetInt64(entered, "cash"), cash - 500);
    EXPECT_TRUE(t.Enter(p, hound, raceId).contains("success"));  // the retry takes nothing
    EXPECT_EQ(t.Cash(p.uid), cash - 500);
    EXPECT_EQ(t.Runner(hound).enteredIn, raceId);

    // Kept in a named variable because `listed` may refer into it.
    const JSONObject listedReply = t.Post(p, "getRace.php?id=" + std::to_string(raceId));
    const JSONObject& listed = json::GetObject(listedReply, "race");
    EXPECT_EQ(json::GetInt64(listed, "ow"), owner.uid);
    EXPECT_EQ(json::GetInt64(listed, "ef"), 500);
    EXPECT_EQ(json::GetString(listed, "rn"), "Big Sweep");

    const std::string scratch = "runnerReturn.php?id=" + std::to_string(hound);
    const JSONObject back = t.Post(p, scratch);
    EXPECT_TRUE(back.contains("success"));
    EXPECT_EQ(json::GetString(back, "race_returned"), std::to_string(raceId));
    EXPECT_EQ(t.Cash(p.uid), cash);
    EXPECT_EQ(t.Runner(hound).state, 0);
    EXPECT_EQ(t.Runner(hound).enteredIn, 0);

    // Entered a second time so that there is an entry to scratch. The clock is then set to exactly
    // raceTime - entryClose, which already counts as closed.
    ASSERT_TRUE(t.Enter(p, hound, raceId).contains("success"));
    t.RunUntil(race.raceTime - t.f.Server().Settings().entryClose);
    // Taken after the tick, which may itself write, so the comparison covers the refused request
    // alone.
    const std::string before = t.Snapshot();
    const JSONObject refused = t.Post(p, scratch);
    EXPECT_FALSE(refused.contains("success"));
    EXPECT_NE(Messages(refused).find("comes home after it"), std::string::npos);
    EXPECT_EQ(t.Snapshot(), before);
}

// Every refusal says why and leaves the whole database as it was.
TEST(Racing, RefusalsChangeNothing) {
    Track t;
    const Track::Player p = t.NewPlayer();
    const Track::Player other = t.NewPlayer();
    // Races far ahead: the rows that move the clock on leave them open.
    std::vector<JSONObject> open = t.OpenRaces(p);
    ASSERT_GE(open.size(), 3u);
    std::reverse(open.begin(), open.end());
    const int64_t raceId = json::GetInt64(open[0], "id");
    const int32_t grade = json::GetInt(open[0], "g");
    const std::string race = std::to_string(raceId);
    const int64_t ready = t.AddHound(p.uid, grade, "Rex");
    // Any grade other than the race's will do: 6, or 5 when the race itself is a grade 6.
    const int64_t wrongGrade = t.AddHound(p.uid, grade == 6 ? 5 : 6, "Odd");
    const auto hound = [&](const std::function<void(RunnerRecord&)>& tweak) {
        return std::to_string(t.AddHound(p.uid, grade, "Tweaked", tweak));
    };
    const std::string tired = hound([](RunnerRecord& r) { r.fatigue = 10; });
    // Ten seconds old, so its age in whole days is still 0, while the next hound has its birth a
    // minute ahead and has not arrived yet.
    const std::string puppy = hound([&](RunnerRecord& r) { r.bornAt = t.f.Clock().Now() - 10; });
    const std::string unborn = hound([&](RunnerRecord& r) { r.bornAt = t.f.Clock().Now() + 60; });
    const std::string retired = hound([](RunnerRecord& r) { r.alive = 0; });
    // 3 + 50 = 53 days old with `alive` untouched, so it must be refused on age alone, unlike the
    // hound before it.
    const std::string oldAge = hound([&](RunnerRecord& r) { r.bornAt -= 50 * kDay; });
    const std::string atStud = hound([](RunnerRecord& r) { r.state = 2; });
    const std::string theirs = std::to_string(t.AddHound(other.uid, grade, "Theirs"));
    const std::string second = std::to_string(t.AddHound(p.uid, grade, "Second"));
    const std::string r = std::to_string(ready);
    const std::string enter = "enterRace.php?runner=";
    const JSONObject programme = t.Post(p, "getRaces.php");
    // The front of the list is the first race the clock overtakes. Its row moves the time 120
    // seconds past the start, which still leaves the races picked from the back open.
    const int64_t finished = json::GetInt64(json::GetArray(programme, "races")[0], "id");
    struct Row {
        std::string script;
        std::string message;
        std::function<void()> setup = {};
    };
    // The rows share one database and build on each other, so their order matters. The entry made
    // in one setup is what later makes `ready` "already entered"; the first private race is
    // refused because no offer has been drawn yet, and the next row draws one, with choices 0 to
    // 2. The last row moves the clock to the close of entries, so rows that need the race open
    // must stay above it.
    const std::vector<Row> rows = {
        {enter + "abc&race=" + race, "could not be found in your kennels."},
        {enter + r + "&race=abc", "That race could not be found."},
        {enter + r + "&race=99999999", "That race could not be found."},
        {enter + theirs + "&race=" + race, "could not be found in your kennels."},
        {enter + tired + "&race=" + race, "is too tired to race."},
        {enter + puppy + "&race=" + race, "Your dog needs to be aged 1 to race."},
        {enter + unborn + "&race=" + race, "Your new puppy will arrive in"},
        {enter + retired + "&race=" + race, "has retired from racing."},
        {enter + oldAge + "&race=" + race, "has retired from racing."},
        {enter + atStud + "&race=" + race, "is away from the kennels."},
        {enter + std::to_string(wrongGrade) + "&race=" + race, "runs in"},
        {enter + r + "&race=" + std::to_string(finished), "have closed.",
         [&] { t.RunUntil(t.Race(finished).raceTime + 120); }},
        {enter + second + "&race=" + race, "You already have a hound in that race.",
         [&] { ASSERT_TRUE(t.Enter(p, ready, raceId).contains("success")); }},
        {enter + r + "&race=" + json::GetString(open[1], "id"), "is already entered in a race."},
        {enter + second + "&race=" + json::GetString(open[2], "id"), "That race is full.",
         [&] {
             // Given the hounds' grade first, so that the grade check does not refuse before the
             // full field is reached.
             RaceRecord full = t.Race(json::GetInt64(open[2], "id"));
             full.grade = grade;
             t.Write([&](StorageTransaction& tx) { tx.UpdateRace(full); });
             // Eight entries fill the race. They are written straight to storage because all the
             // hounds belong to one player, and the script allows a player only one hound per
             // race.
             for (int i = 0; i < 8; ++i) {
                 const int64_t h = t.AddHound(other.uid, grade, "Field");
                 t.Write([&](StorageTransaction& tx) {
                     tx.InsertRaceEntry({0, full.id, h, other.uid, 0});
                 });
             }
         }},
        {"instantRace.php?choice=0&runner=" + second, "no longer on offer."},
        {"instantRace.php?choice=3&runner=" + second, "That race is not on offer.",
         [&] { t.Post(p, "getRaceChoices.php"); }},
        {"instantRace.php?choice=x&runner=" + second, "That race is not on offer."},
        {"instantRace.php?choice=-1&runner=" + second, "That race is not on offer."},
        {"instantRace.php?choice=0&runner=" + tired, "is too tired to race."},
        {"instantRace.php?choice=0&runner=" + puppy, "Your dog needs to be aged 1 to race."},
        {"instantRace.php?choice=0&runner=" + r, "is already entered in a race."},
        {"instantRace.php?choice=0&runner=" + second, "no longer on offer.",
         [&] {
             // This run uses up the offer, so the same script sent again has nothing left to race.
             // A failed ASSERT inside a lambda leaves only the lambda; the loop over the rows goes
             // on.
             ASSERT_TRUE(t.Post(p, "instantRace.php?choice=0&runner=" + second).contains("race"));
         }},
        {"getRunners.php?type=puppy", "That list of hounds is not available."},
        {"runnerReturn.php?id=" + r, "comes home after it.",
         [&] { t.RunUntil(t.Race(raceId).raceTime - t.f.Server().Settings().entryClose); }},
    };
    for (const Row& row : rows) {
        // Done before the snapshot, so what a setup writes is not mistaken for a change made by
        // the refused request.
        if (row.setup) {
            row.setup();
        }
        const std::string before = t.Snapshot();
        const JSONObject reply = t.Post(p, row.script);
        EXPECT_EQ(t.Snapshot(), before) << row.script;
        // Each script under test marks its success with one of these keys: entries and scratches
        // with "success", private races with "race", the hound list with "dogs".
        for (const char* marker : {"success", "race", "dogs"}) {
            EXPECT_FALSE(reply.contains(marker)) << row.script << " " << reply.dump();
        }
        EXPECT_NE(Messages(reply).find(row.message), std::string::npos)
            << row.script << ": " << Messages(reply);
    }
}

// The entry list: hounds still of racing age, in kennel order, with their count.
TEST(Racing, RunnersAliveListsHoundsOfRacingAge) {
    Track t;
    const Track::Player p = t.NewPlayer();
    // Here "success" is the number of hounds listed, so an empty kennel gives 0.
    EXPECT_EQ(json::GetInt(t.Post(p, "getRunners.php?type=alive"), "success"), 0);
    // Positions run against the order of insertion, so the expected B, A, Tired proves a sort by
    // position and not by id.
    const int64_t a = t.AddHound(p.uid, 6, "A", [](RunnerRecord& r) { r.position = 2; });
    const int64_t b = t.AddHound(p.uid, 6, "B", [](RunnerRecord& r) { r.position = 1; });
    t.AddHound(p.uid, 6, "Retired", [](RunnerRecord& r) { r.alive = 0; });
    t.AddHound(p.uid, 6, "Free", [](RunnerRecord& r) { r.alive = 2; });
    t.AddHound(p.uid, 6, "Old", [](RunnerRecord& r) { r.bornAt -= 60 * kDay; });
    // Fatigue 5 is too low to race, yet the hound is still listed: the list goes by age and
    // `alive`, not by energy.
    const int64_t tired = t.AddHound(p.uid, 6, "Tired", [](RunnerRecord& r) {
        r.fatigue = 5;
        r.position = 3;
    });
    const JSONObject reply = t.Post(p, "getRunners.php?type=alive");
    EXPECT_EQ(json::GetInt(reply, "success"), 3);
    std::vector<int64_t> ids;
    for (const auto& dog : json::GetArray(reply, "dogs")) {
        ids.push_back(json::GetInt64(dog, "id"));
        EXPECT_EQ(json::GetInt(dog, "alive"), 1);
    }
    EXPECT_EQ(ids, (std::vector<int64_t>{b, a, tired}));
}

// An entry and a scratch sent at once on two connections: whichever runs first, the hound, the
// entry and the fee agree.
TEST(Racing, EntryAndReturnRacedOnTwoConnectionsStayConsistent) {
    Track t;
    const Track::Player owner = t.NewPlayer();
    const Track::Player p = t.NewPlayer();
    // The entry costs a fee so that a lost or doubled refund would show in the balance.
    const int64_t raceId = t.Sweepstakes(p, owner.uid, 100);
    const int64_t hound = t.AddHound(p.uid, 4);
    const int64_t cash = t.Cash(p.uid);
    const std::vector<std::string> scripts = {
        "enterRace.php?runner=" + std::to_string(hound) + "&race=" + std::to_string(raceId),
        "runnerReturn.php?id=" + std::to_string(hound)};
    // Repeated because the threads may run in either order: a return that comes first finds
    // nothing to scratch and the hound ends up entered, while one that comes second brings it home
    // again.
    for (int round = 0; round < 20; ++round) {
        t.AtOnce(p, scripts);
        const RunnerRecord r = t.Runner(hound);
        const auto entry =
            t.f.Server().GetStorage().Begin(TransactionMode::Read)->FindRaceEntry(hound);
        if (r.state == 1) {
            EXPECT_EQ(r.enteredIn, raceId);
            ASSERT_TRUE(entry.has_value());
            EXPECT_EQ(entry->fee, 100);
            EXPECT_EQ(t.Cash(p.uid), cash - 100);
            t.Post(p, scripts[1]);  // home again for the next round
        } else {
            EXPECT_EQ(r.state, 0);
            EXPECT_EQ(r.enteredIn, 0);
            EXPECT_FALSE(entry.has_value());
            EXPECT_EQ(t.Cash(p.uid), cash);
        }
        // Each round has to start with the hound at home and the full balance. These are
        // assertions and not expectations because a round left unsettled would make all later ones
        // fail for the wrong reason.
        ASSERT_EQ(t.Runner(hound).state, 0);
        ASSERT_EQ(t.Cash(p.uid), cash);
    }
}

// The kept offer, one private race run and paid at the hound's grade, and the offer renewed.
TEST(Racing, PrivateRaceRunsTheChosenOfferAndPaysTheResultsPanelsSum) {
    Track t;
    const Track::Player p = t.NewPlayer();
    const int64_t hound = t.AddHound(p.uid, 3, "Rex");
    const JSONObject offer = t.Post(p, "getRaceChoices.php");
    ASSERT_EQ(offer["races"].size(), 3u) << offer.dump();
    EXPECT_TRUE(offer["races"][0].is_number_integer());
    EXPECT_EQ(t.Post(p, "getRaceChoices.php")["races"], offer["races"]);  // never rerolled

    // The clock stands still between the two runs, so both fall on the same day and only the first
    // may earn the bonus.
    for (int run = 0; run < 2; ++run) {
        // Read again in each round, since a private race replaces the offer and the old seeds no
        // longer apply.
        const JSONObject choices = t.Post(p, "getRaceChoices.php");
        const int64_t cash = t.Cash(p.uid);
        const JSONObject reply =
            t.Post(p, "instantRace.php?choice=1&runner=" + std::to_string(hound));
        ASSERT_TRUE(reply.contains("race")) << reply.dump();
        EXPECT_FALSE(reply.contains("cash"));
        const JSONObject& race = reply["race"];
        EXPECT_FALSE(race.contains("id"));
        EXPECT_EQ(json::GetString(race, "v"), "1.6");
        // Choices are counted from 0, so choice=1 must run the seed in the middle of the three.
        EXPECT_EQ(json::GetInt64(race, "did"), json::AsInt64(choices["races"][1]));
        ASSERT_EQ(race["b"].size(), 1u);
        EXPECT_EQ(json::AsInt64(race["b"][0][0]), hound);

        // The client's road: a player's race, paid at id -1.
        RaceData::ClearCache();
        auto client = std::make_shared<RaceData>();
        client->Populate(race);
        ASSERT_TRUE(client->winProcessed);
        EXPECT_EQ(client->raceID, -1);
        EXPECT_EQ(client->grade, json::GetInt(race, "g"));
        // It runs from the box its choice row showed: the first drawn from the seed.
        RaceData row;
        // Builds the race from the seed alone, with no player's hound in it, as the choice row
        // does. Its first drawn box is where the hound must turn up in the race that was run.
        row.GenerateRaceDetails(static_cast<int32_t>(json::GetInt64(race, "did")));
        const int32_t box = row.barrierDrawList.front();
        EXPECT_EQ(client->barriers[static_cast<size_t>(box - 1)]->runnerData->id, hound);
        int32_t place = 0;
        for (size_t i = 0; i < client->positions.size(); ++i) {
            if (client->positions[i]->runnerData->id == hound) {
                place = static_cast<int32_t>(i + 1);
            }
        }
        const int64_t prize = client->GetRacePayout(place);
        // Half the prize again only on the day's first private race.
        EXPECT_EQ(json::GetInt64(reply, "bonusPayout"), run == 0 ? prize / 2 : 0);
        EXPECT_EQ(t.Cash(p.uid), cash + prize + json::GetInt64(reply, "bonusPayout"));
        EXPECT_EQ(json::GetInt(t.Attrs(hound), "races"), run + 1);
        EXPECT_NE(t.Post(p, "getRaceChoices.php")["races"], choices["races"]);
        RaceData::ClearCache();
    }
}

// Twenty identical requests compete for one offer. Checking the offer, running the race and paying
// must act as one step, otherwise two requests could both find the offer there and the balance and
// race count would show it.
TEST(Racing, TwentyPrivateRacesSentAtOnceOnOneOfferPayOnce) {
    Track t;
    const Track::Player p = t.NewPlayer();
    const int64_t hound = t.AddHound(p.uid, 5);
    t.Post(p, "getRaceChoices.php");
    const int64_t cash = t.Cash(p.uid);
    const std::string script = "instantRace.php?choice=0&runner=" + std::to_string(hound);
    const std::vector<JSONObject> replies = t.AtOnce(p, std::vector<std::string>(20, script));
    int ran = 0;
    int64_t paid = 0;
    for (const JSONObject& reply : replies) {
        ASSERT_TRUE(reply.is_object());
        if (reply.contains("race")) {
            ++ran;
            RaceData client;
            // The place is worked out from the one reply that holds a race, which gives the sum
            // the balance must have grown by.
            client.Populate(reply["race"]);
            for (size_t i = 0; i < client.positions.size(); ++i) {
                if (client.positions[i]->runnerData->id == hound) {
                    paid = client.GetRacePayout(static_cast<int32_t>(i + 1)) +
                           json::GetInt64(reply, "bonusPayout");
                }
            }
        }
    }
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(t.Cash(p.uid), cash + paid);
    EXPECT_EQ(json::GetInt(t.Attrs(hound), "races"), 1);
}

// Grades move on a hound's results: a win up one (not past 2), five starts in a row outside the
// first three down one (not back to maiden).
TEST(Racing, GradesFollowResults) {
    struct Row {
        int32_t grade;
        std::vector<int32_t> places;
        int32_t finalGrade;
        std::vector<int32_t> changes;  // + new grade for a promotion, - for a demotion
    };
    // A place in the first three restarts the count: after 4, 4, 3 the next four bad starts are
    // not enough, and a fifth takes grade 3 to 4. A demotion restarts it as well, so ten bad
    // starts at grade 2 give 3 after the fifth and 4 after the tenth.
    const std::vector<Row> rows = {
        {6, {1}, 5, {5}},
        {2, {1}, 2, {}},
        {3, {2, 1}, 2, {2}},
        {4, {4, 5, 6, 7, 8}, 5, {-5}},
        {5, {4, 4, 4, 4, 4}, 5, {}},
        {6, {8, 8, 8, 8, 8}, 6, {}},
        {3, {4, 4, 3, 4, 4, 4, 4}, 3, {}},
        {3, {4, 4, 3, 4, 4, 4, 4, 5}, 4, {-4}},
        {2, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 4, {-3, -4}},
    };
    // Works on storage directly, with no server, because only the recording of a finish is tested.
    testing::TempDir dir;
    SqliteStorage storage((dir.Path() / "g.db").string());
    const HoundLife life(kDay);
    for (const Row& row : rows) {
        auto tx = storage.Begin(TransactionMode::Write);
        const int64_t uid = tx->InsertPlayer(PlayerRecord{}, 0);
        RunnerRecord r;
        r.uid = uid;
        r.name = "G";
        r.attrs = R"({"grade":)" + std::to_string(row.grade) + "}";
        const int64_t id = tx->InsertRunner(r);
        std::vector<int32_t> changes;
        for (int32_t place : row.places) {
            // Loaded afresh for every start, so each one builds on what the previous Record stored
            // and not on a copy held in memory.
            LoadedHound hound = *LoadedHound::Load(*tx, id);
            const FinishChange c = RaceFinish::Record(*tx, life, hound, place, 0, 1000);
            // Both fields are 0 when nothing changed and otherwise hold the new grade. The minus
            // sign keeps a demotion to 5 apart from a promotion to 5.
            if (c.promotion) {
                changes.push_back(c.promotion);
            }
            if (c.demotion) {
                changes.push_back(-c.demotion);
            }
        }
        const JSONObject attrs = json::Parse(tx->FindRunner(id)->attrs);
        EXPECT_EQ(json::GetInt(attrs, "grade"), row.finalGrade) << row.grade;
        EXPECT_EQ(changes, row.changes) << row.grade;
        EXPECT_EQ(json::GetInt(attrs, "races"), static_cast<int>(row.places.size()));
        tx->Commit();
    }
}

// A seeded random source repeats the programme and the offers, for scripted runs.
TEST(Racing, SeededRandomSourceRepeats) {
    // Each call starts a new server with the same seed and sends the same requests in the same
    // order, as the numbers drawn depend on that order. The result is the three offered seeds
    // followed by the seed of each race in the programme.
    const auto seeds = [] {
        GameServerConfig config = ServerFixture::Cheap();
        config.settings.randomSeed = 42;
        Track t(config);
        const Track::Player p = t.NewPlayer();
        JSONObject out = t.Post(p, "getRaceChoices.php")["races"];
        const JSONObject programme = t.Post(p, "getRaces.php");
        for (const auto& r : json::GetArray(programme, "races")) {
            out.push_back(r["did"]);
        }
        return out;
    };
    const JSONObject first = seeds();
    // The offers make up only three of the values, so this makes sure the programme's seeds are
    // really part of the comparison.
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(seeds(), first);
}

}  // namespace
}  // namespace mw::server
