#include <gtest/gtest.h>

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
    int64_t houndId = 0;
    {
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Write);
        RunnerRecord hound;
        hound.uid = uid;
        hound.name = "Entered Echo";
        hound.state = 1;
        hound.enteredIn = raceId;
        hound.attrs = R"({"gender":1,"age":4,"reflexes":90,"raceScore":5000,"weight":31})";
        houndId = tx->InsertRunner(hound);
        tx->Commit();
        ASSERT_GT(houndId, 0);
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
    int32_t place = 0;
    for (size_t i = 0; i < server.order.size(); ++i) {
        EXPECT_EQ(client->positions[i]->barrier, server.order[i]) << i;
        if (client->positions[i]->runnerData->name == "Entered Echo") {
            place = static_cast<int32_t>(i + 1);
        }
    }
    ASSERT_GT(place, 0);
    // Its finish makes its public form.
    const auto starts =
        f.Server().GetStorage().Begin(TransactionMode::Read)->RunnerStartsOf(houndId);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].raceId, raceId);
    EXPECT_EQ(starts[0].place, place);
    EXPECT_EQ(starts[0].length, client->raceLength);
    EXPECT_EQ(starts[0].wet, client->trackCondition == 1);
    RaceData::ClearCache();
}

TEST(RaceScripts, KennelsOfANewAndOfAnEstablishedPlayer) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject fresh = f.Post(ServerFixture::WithEnvelope("getKennels.php", tok)).json;
    EXPECT_TRUE(fresh["kennels"].is_number_integer()) << fresh.dump();
    EXPECT_TRUE(fresh["storage"].is_number_integer());
    EXPECT_EQ(fresh["dogs"], JSONObject::array());
    // The starter set: Balance Kibble, Bone and a Dog Lead with its 20 uses.
    std::vector<std::pair<int, int>> starter;
    for (const auto& item : fresh["items"]) {
        starter.emplace_back(json::GetInt(item, "i"), json::GetInt(item, "q"));
    }
    EXPECT_EQ(starter, (std::vector<std::pair<int, int>>{{2, 3}, {4, 2}, {7, 20}, {14, 20}}));
    EXPECT_EQ(fresh["equipment"], JSONObject::array());
    EXPECT_EQ(json::GetInt(fresh, "tutorial"), 1);

    const int64_t uid =
        json::GetInt64(f.Post(ServerFixture::WithEnvelope("login-token.php", tok)).json, "uid");
    int64_t itemId = 0;
    {
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Write);
        RunnerRecord hound;
        hound.uid = uid;
        hound.name = "Quick \"Q\" Silver";
        hound.attrs = R"({"gender":2,"age":3,"color1":16711680,"strength":40})";
        tx->InsertRunner(hound);
        itemId = tx->InsertItem({0, uid, 8, 3});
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
    EXPECT_EQ(kennels["items"].back(), (JSONObject{{"i", 8}, {"q", 3}, {"iu", itemId}}));
    EXPECT_EQ(json::GetInt64(kennels["equipment"][0], "s"), 212345678);
    EXPECT_EQ(json::GetInt(kennels["equipment"][0], "slot"), 2);
    EXPECT_FALSE(json::Has(kennels, "tutorial"));
}

}  // namespace
}  // namespace mw::server
