#include <gtest/gtest.h>

#include <set>

#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "server/RaceProgramme.h"
#include "tests/server/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerFixture;

JSONObject Races(ServerFixture& f, const std::string& tok, const std::string& query = "") {
    return f.Post(ServerFixture::WithEnvelope("getRaces.php" + query, tok)).json;
}

// The first race still taking bets at least a minute from now.
JSONObject NextBettingRace(ServerFixture& f, const std::string& tok) {
    const JSONObject reply = Races(f, tok);
    for (const auto& race : json::GetArray(reply, "races")) {
        if (json::GetInt(race, "st") == kRaceBetting &&
            json::GetInt64(race, "rt") > f.Clock().Now() + 60) {
            return race;
        }
    }
    return JSONObject::object();
}

TEST(RaceScripts, ProgrammeAroundNow) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject reply = Races(f, tok);
    EXPECT_EQ(json::GetInt64(reply, "time"), ServerFixture::kStart);
    const auto& races = json::GetArray(reply, "races");
    ASSERT_GE(races.size(), 20u) << reply.dump();
    int64_t previous = 0;
    for (const auto& race : races) {
        // The forms the client parses: numbers in text, seeds as numbers.
        ASSERT_TRUE(race["id"].is_string() && race["rt"].is_string() && race["g"].is_string() &&
                    race["st"].is_string() && race["v"].is_string())
            << race.dump();
        const int64_t id = json::GetInt64(race, "id");
        if (previous != 0) {
            EXPECT_EQ(id, previous + 1);
        }
        previous = id;
        const int64_t rt = json::GetInt64(race, "rt");
        EXPECT_LE(rt, ServerFixture::kStart + 1800);
        EXPECT_EQ(json::Has(race, "rid"), rt - 5 <= ServerFixture::kStart) << race.dump();
        EXPECT_TRUE(race["did"].is_number());
    }
    // The future list reaches further and holds only races still to start, open ones included.
    const JSONObject futureReply = Races(f, tok, "?future=1");
    const auto& future = json::GetArray(futureReply, "races");
    ASSERT_GT(future.size(), races.size());
    EXPECT_GT(json::GetInt64(future[0], "rt"), ServerFixture::kStart);
    EXPECT_EQ(json::GetInt(future.back(), "st"), kRaceOpen);
    EXPECT_TRUE(json::Has(Races(f, ""), "sesslost"));
}

TEST(RaceScripts, ResultSeedOnlyInsideTheLeadTime) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject race = NextBettingRace(f, tok);
    const std::string id = json::GetString(race, "id");
    const int64_t rt = json::GetInt64(race, "rt");
    const std::string ask = ServerFixture::WithEnvelope("getRaceWin.php?id=" + id, tok);

    f.Clock().Set(rt - 6);
    const auto early = f.Post(ask);
    EXPECT_FALSE(json::Has(early.json, "rid")) << early.body;
    EXPECT_FALSE(json::Has(early.json, "bb"));

    f.Clock().Set(rt - 5);
    const auto published = f.Post(ask);
    ASSERT_TRUE(published.json["rid"].is_string()) << published.body;
    const auto stored =
        f.Server().GetStorage().Begin(TransactionMode::Read)->FindRace(json::GetInt64(race, "id"));
    EXPECT_EQ(json::GetInt64(published.json, "rid"), stored->resultSeed);
    EXPECT_EQ(json::GetString(published.json, "bb"), "No big bets on this race");

    EXPECT_TRUE(json::Has(f.Post(ServerFixture::WithEnvelope("getRaceWin.php?id=999999", tok)).json,
                          "messages"));
}

TEST(RaceScripts, FinishedRaceAndTheActivityFeed) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject race = NextBettingRace(f, tok);
    const std::string id = json::GetString(race, "id");
    const int64_t rt = json::GetInt64(race, "rt");
    auto getRace = [&] {
        return f.Post(ServerFixture::WithEnvelope("getRace.php?id=" + id, tok)).json;
    };
    auto feed = [&] {
        const JSONObject reply = f.Post(ServerFixture::WithEnvelope("get-act.php?cid=1", tok)).json;
        return json::GetArray(reply, "activity").dump();
    };
    const JSONObject before = getRace();
    EXPECT_FALSE(json::Has(json::GetObject(before, "race"), "rid"));

    // Started: the outcome is drawn, but the feed keeps the result until the race is over.
    f.Clock().Set(rt);
    f.Server().Tick();
    EXPECT_EQ(feed().find("ViewResults " + id), std::string::npos);

    f.Clock().Set(rt + 120);
    f.Server().Tick();
    const JSONObject reply = getRace();
    const auto& shown = json::GetObject(reply, "race");
    EXPECT_EQ(json::GetInt(shown, "st"), kRaceFinished) << reply.dump();
    EXPECT_TRUE(json::Has(shown, "rid"));
    EXPECT_TRUE(json::Has(shown, "bb"));
    EXPECT_NE(feed().find("<link=ViewResults " + id + ">Race #"), std::string::npos) << feed();

    const auto missing = f.Post(ServerFixture::WithEnvelope("getRace.php?id=abc", tok)).json;
    EXPECT_FALSE(json::Has(missing, "race"));
    EXPECT_TRUE(json::Has(missing, "messages"));
}

// A player's hound in a public race changes the field: the server must draw (and settle) the
// same race that clients generate from the race JSON.
TEST(RaceScripts, PlayersHoundsAreInTheRaceAndInTheServersDraw) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject race = NextBettingRace(f, tok);
    const int64_t raceId = json::GetInt64(race, "id");
    const int64_t uid =
        json::GetInt64(f.Post(ServerFixture::WithEnvelope("login-token.php", tok)).json, "uid");
    {
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Write);
        RunnerRecord hound;
        hound.uid = uid;
        hound.name = "Entered Echo";
        hound.state = 1;
        hound.enteredIn = raceId;
        hound.attrs = R"({"gender":1,"age":4,"reflexes":90,"raceScore":5000,"weight":31})";
        const int64_t id = tx->InsertRunner(hound);
        tx->Commit();
        ASSERT_GT(id, 0);
    }
    const JSONObject listed = NextBettingRace(f, tok);
    ASSERT_EQ(json::GetInt64(listed, "id"), raceId);
    ASSERT_TRUE(listed["b"].is_array()) << listed.dump();
    EXPECT_EQ(listed["b"][0][1], "Entered Echo");
    EXPECT_EQ(json::AsInt64(listed["b"][0][2]), uid);

    f.Clock().Set(json::GetInt64(race, "rt") + 120);
    f.Server().Tick();
    const JSONObject reply =
        f.Post(ServerFixture::WithEnvelope("getRace.php?id=" + std::to_string(raceId), tok)).json;
    RaceData::ClearCache();
    const auto client = RaceData::Create(json::GetObject(reply, "race"));
    ASSERT_TRUE(client->winProcessed) << reply.dump();
    const RaceRecord stored =
        *f.Server().GetStorage().Begin(TransactionMode::Read)->FindRace(raceId);
    const RaceOutcome server = RaceProgramme::OutcomeFromJSON(stored.outcome);
    ASSERT_EQ(server.order.size(), client->positions.size());
    bool houndRan = false;
    for (size_t i = 0; i < server.order.size(); ++i) {
        EXPECT_EQ(client->positions[i]->barrier, server.order[i]) << i;
        houndRan = houndRan || client->positions[i]->runnerData->name == "Entered Echo";
    }
    EXPECT_TRUE(houndRan);
    RaceData::ClearCache();
}

TEST(RaceScripts, KennelsOfANewAndOfAnEstablishedPlayer) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject fresh = f.Post(ServerFixture::WithEnvelope("getKennels.php", tok)).json;
    EXPECT_TRUE(fresh["kennels"].is_number_integer()) << fresh.dump();
    EXPECT_TRUE(fresh["storage"].is_number_integer());
    EXPECT_EQ(fresh["dogs"], JSONObject::array());
    EXPECT_EQ(fresh["items"], JSONObject::array());
    EXPECT_EQ(fresh["equipment"], JSONObject::array());
    EXPECT_EQ(json::GetInt(fresh, "tutorial"), 1);

    const int64_t uid =
        json::GetInt64(f.Post(ServerFixture::WithEnvelope("login-token.php", tok)).json, "uid");
    {
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Write);
        RunnerRecord hound;
        hound.uid = uid;
        hound.name = "Quick \"Q\" Silver";
        hound.attrs = R"({"gender":2,"age":3,"color1":16711680,"strength":40})";
        tx->InsertRunner(hound);
        tx->InsertItem({0, uid, 7, 3});
        tx->InsertEquipment({0, uid, 212345678, 2, 0, 0});
        tx->Commit();
    }
    const JSONObject kennels = f.Post(ServerFixture::WithEnvelope("getKennels.php", tok)).json;
    ASSERT_EQ(kennels["dogs"].size(), 1u) << kennels.dump();
    const auto& dog = kennels["dogs"][0];
    EXPECT_EQ(json::GetString(dog, "name"), "Quick \"Q\" Silver");
    EXPECT_EQ(json::GetInt64(dog, "ownerID"), uid);
    EXPECT_EQ(json::GetInt(dog, "gender"), 2);
    EXPECT_EQ(json::GetInt(dog, "strength"), 40);
    EXPECT_TRUE(dog.contains("color2") && dog.contains("color3"));
    EXPECT_EQ(kennels["items"][0],
              (JSONObject{{"i", 7}, {"q", 3}, {"iu", kennels["items"][0]["iu"]}}));
    EXPECT_EQ(json::GetInt64(kennels["equipment"][0], "s"), 212345678);
    EXPECT_EQ(json::GetInt(kennels["equipment"][0], "slot"), 2);
    EXPECT_FALSE(json::Has(kennels, "tutorial"));
}

}  // namespace
}  // namespace mw::server

namespace mw::server {
namespace {

// The server ran a while with its clock a day ahead, then came back on the right clock: bets are
// taken again at once, the next race is a minute away, no slot holds two races, and the races
// made on the far side of the step still run when their time comes.
TEST(RaceScripts, ClockStepsLeaveAProgrammeToBetOn) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    f.Server().Tick();
    const int64_t day = 24 * 3600;
    f.Clock().Set(ServerFixture::kStart + day);
    f.Server().Tick();
    f.Clock().Set(ServerFixture::kStart + 90);
    f.Server().Tick();

    const JSONObject listed = Races(f, tok, "?future=1");
    const auto& future = json::GetArray(listed, "races");
    ASSERT_FALSE(future.empty());
    EXPECT_LE(json::GetInt64(future.front(), "rt"), f.Clock().Now() + 60);
    std::set<int64_t> times;
    for (const auto& race : future) {
        EXPECT_TRUE(times.insert(json::GetInt64(race, "rt")).second) << race.dump();
        EXPECT_LE(json::GetInt64(race, "rt"),
                  f.Clock().Now() + f.Server().Settings().programmeAhead);
    }
    const JSONObject next = NextBettingRace(f, tok);
    ASSERT_TRUE(json::Has(next, "id"));
    const auto bet = f.Post(ServerFixture::WithEnvelope(
        "makeBet.php?r=" + json::GetString(next, "id") + "&bt=1&s1=3&a=10", tok));
    EXPECT_TRUE(json::Has(bet.json, "success")) << bet.body;

    // A day on, the races made while the clock was ahead fill their own slots, once.
    f.Clock().Set(ServerFixture::kStart + day - 1800);
    f.Server().Tick();
    std::set<int64_t> later;
    const JSONObject laterList = Races(f, tok, "?future=1");
    for (const auto& race : json::GetArray(laterList, "races")) {
        EXPECT_TRUE(later.insert(json::GetInt64(race, "rt")).second) << race.dump();
    }
    EXPECT_EQ(later.size(), static_cast<size_t>(f.Server().Settings().programmeAhead / 60));
}

}  // namespace
}  // namespace mw::server
