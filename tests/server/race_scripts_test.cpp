/*
 * Exercises the race scripts through a whole test server: requests are posted with a guest's token
 * and the JSON replies are checked against the fixture's clock and storage. Tests move the clock
 * by hand and call Tick when the programme has to catch up, so setting the time comes first and
 * the tick second. The programme list, single race, result seed, activity feed and kennels are
 * covered, and a last test moves the clock a day forward and back. Identifiers taken from one
 * reply are used to build the next request.
 */
#include <gtest/gtest.h>

#include <set>

#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "server/RaceProgramme.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerFixture;

// The query is appended to the script name before the envelope is added, so it has to bring its
// own question mark, as in "?future=1".
JSONObject Races(ServerFixture& f, const std::string& tok, const std::string& query = "") {
    return f.Post(ServerFixture::WithEnvelope("getRaces.php" + query, tok)).json;
}

// The first race still taking bets at least a minute from now.
JSONObject NextBettingRace(ServerFixture& f, const std::string& tok) {
    // Kept in a named variable so that the reply outlives the loop over the array inside it.
    const JSONObject reply = Races(f, tok);
    for (const auto& race : json::GetArray(reply, "races")) {
        // The minute of margin lets callers set the clock to a few seconds before the start and
        // still be moving it forward.
        if (json::GetInt(race, "st") == kRaceBetting &&
            json::GetInt64(race, "rt") > f.Clock().Now() + 60) {
            return race;
        }
    }
    // An empty object means that no race qualified, so a caller can test for "id".
    return JSONObject::object();
}

TEST(RaceScripts, ProgrammeAroundNow) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject reply = Races(f, tok);
    EXPECT_EQ(json::GetInt64(reply, "time"), ServerFixture::kStart);
    const auto& races = json::GetArray(reply, "races");
    // No past races yet: the current race and the 39 after it.
    ASSERT_EQ(races.size(), 40u) << reply.dump();
    // Zero marks that no race has been seen yet, which leaves the first id free and compares only
    // the later ones with their predecessor.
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
        // The seed appears from five seconds before the start: a race starting at kStart + 5
        // carries it, one at kStart + 6 does not.
        EXPECT_EQ(json::Has(race, "rid"), rt - 5 <= ServerFixture::kStart) << race.dump();
        // Open for entry until three minutes before the start.
        EXPECT_EQ(json::GetInt(race, "st"),
                  rt - 180 > ServerFixture::kStart ? kRaceOpen : kRaceBetting);
        EXPECT_TRUE(race["did"].is_number());
    }
    // An empty token must be answered with a lost session, not with the programme.
    EXPECT_TRUE(json::Has(Races(f, ""), "sesslost"));

    // An hour on: 50 races behind the current one, 39 ahead; the sweepstakes list from 4 ahead
    // to 319 ahead, all open for entry.
    f.Clock().Advance(3600);
    // Moving the clock does not by itself run the programme here; the tick settles the past hour
    // and fills up the races ahead.
    f.Server().Tick();
    const JSONObject later = Races(f, tok);
    const auto& around = json::GetArray(later, "races");
    ASSERT_EQ(around.size(), 90u);
    // With 50 past races in front, index 49 is the last finished race and index 50 the current
    // one, giving 50 + 1 + 39 = 90 in all.
    EXPECT_EQ(json::GetInt(around[49], "st"), kRaceFinished);
    EXPECT_LT(json::GetInt(around[50], "st"), kRaceFinished);
    const int64_t current = json::GetInt64(around[50], "id");
    EXPECT_EQ(json::GetInt64(around.front(), "id"), current - 50);
    EXPECT_EQ(json::GetInt64(around.back(), "id"), current + 39);
    const JSONObject futureReply = Races(f, tok, "?future=1");
    const auto& future = json::GetArray(futureReply, "races");
    // Both ends count, so 4 to 319 ahead makes 319 - 4 + 1 = 316 races.
    ASSERT_EQ(future.size(), 316u);
    EXPECT_EQ(json::GetInt64(future.front(), "id"), current + 4);
    EXPECT_EQ(json::GetInt64(future.back(), "id"), current + 319);
    for (const auto& race : future) {
        EXPECT_EQ(json::GetInt(race, "st"), kRaceOpen);
        EXPECT_FALSE(json::Has(race, "b"));
    }
}

TEST(RaceScripts, ResultSeedOnlyInsideTheLeadTime) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject race = NextBettingRace(f, tok);
    const std::string id = json::GetString(race, "id");
    const int64_t rt = json::GetInt64(race, "rt");
    const std::string ask = ServerFixture::WithEnvelope("getRaceWin.php?id=" + id, tok);

    // One second before the five-second lead begins. The test calls no Tick between the two
    // requests, so the reply has to follow the clock by itself.
    f.Clock().Set(rt - 6);
    const auto early = f.Post(ask);
    EXPECT_FALSE(json::Has(early.json, "rid")) << early.body;
    EXPECT_FALSE(json::Has(early.json, "bb"));

    f.Clock().Set(rt - 5);
    const auto published = f.Post(ask);
    // This script sends the seed as text, which is why the type is checked before the value.
    ASSERT_TRUE(published.json["rid"].is_string()) << published.body;
    // Comparing with the stored record shows that the seed sent is the one the race is settled
    // with, not a new draw.
    const auto stored =
        f.Server().GetStorage().Begin(TransactionMode::Read)->FindRace(json::GetInt64(race, "id"));
    EXPECT_EQ(json::GetInt64(published.json, "rid"), stored->resultSeed);
    EXPECT_EQ(json::GetString(published.json, "bb"), "No big bets on this race");

    // An unknown id gets a message for the player.
    EXPECT_TRUE(json::Has(f.Post(ServerFixture::WithEnvelope("getRaceWin.php?id=999999", tok)).json,
                          "messages"));
}

TEST(RaceScripts, FinishedRaceAndTheActivityFeed) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject race = NextBettingRace(f, tok);
    const std::string id = json::GetString(race, "id");
    const int64_t rt = json::GetInt64(race, "rt");
    // Both lambdas post again on each call, so they show the state at the current clock and not a
    // saved reply.
    auto getRace = [&] {
        return f.Post(ServerFixture::WithEnvelope("getRace.php?id=" + id, tok)).json;
    };
    auto feed = [&] {
        const JSONObject reply = f.Post(ServerFixture::WithEnvelope("get-act.php?cid=1", tok)).json;
        // The feed is turned into text because the race link sits inside a message, where a plain
        // search finds it.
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

    // An id that is not a number is answered like a missing race: a message and no "race" entry.
    const auto missing = f.Post(ServerFixture::WithEnvelope("getRace.php?id=abc", tok)).json;
    EXPECT_FALSE(json::Has(missing, "race"));
    EXPECT_TRUE(json::Has(missing, "messages"));
}

TEST(RaceScripts, KennelsOfANewAndOfAnEstablishedPlayer) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const JSONObject fresh = f.Post(ServerFixture::WithEnvelope("getKennels.php", tok)).json;
    EXPECT_TRUE(fresh["kennels"].is_number_integer()) << fresh.dump();
    EXPECT_TRUE(fresh["storage"].is_number_integer());
    // No hounds must come as an empty array, not as null or a missing key.
    EXPECT_EQ(fresh["dogs"], JSONObject::array());
    // The starter set: Balance Kibble, Bone and a Dog Lead with its 20 uses.
    std::vector<std::pair<int, int>> starter;
    for (const auto& item : fresh["items"]) {
        starter.emplace_back(json::GetInt(item, "i"), json::GetInt(item, "q"));
    }
    EXPECT_EQ(starter, (std::vector<std::pair<int, int>>{{2, 3}, {4, 2}, {7, 20}, {14, 20}}));
    EXPECT_EQ(fresh["equipment"], JSONObject::array());
    EXPECT_EQ(json::GetInt(fresh, "tutorial"), 1);

    // The records below need the player's number, and the token alone does not show it.
    const int64_t uid =
        json::GetInt64(f.Post(ServerFixture::WithEnvelope("login-token.php", tok)).json, "uid");
    int64_t itemId = 0;
    {
        // The block ends the write transaction before the next request reads the kennels; itemId
        // is declared outside because it is checked afterwards.
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Write);
        RunnerRecord hound;
        hound.uid = uid;
        // The quotes in the name must survive being stored and sent as JSON.
        hound.name = "Quick \"Q\" Silver";
        // The attributes leave out color2 and color3 on purpose; the reply must contain both keys
        // all the same.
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
    // The new item comes after the starter set, and "iu" is the id that InsertItem returned.
    EXPECT_EQ(kennels["items"].back(), (JSONObject{{"i", 8}, {"q", 3}, {"iu", itemId}}));
    EXPECT_EQ(json::GetInt64(kennels["equipment"][0], "s"), 212345678);
    EXPECT_EQ(json::GetInt(kennels["equipment"][0], "slot"), 2);
    // The tutorial entry seen for the new player is gone now that there is a hound in the kennels.
    EXPECT_FALSE(json::Has(kennels, "tutorial"));
}

}  // namespace
}  // namespace mw::server

namespace mw::server {
namespace {

// The server ran a while with its clock a day ahead, then came back on the right clock: bets are
// taken again at once, the next races are minutes away, no slot holds two races, and a day
// later the programme is whole.
TEST(RaceScripts, ClockStepsLeaveAProgrammeToBetOn) {
    ServerFixture f;
    const std::string tok = f.NewGuest();
    const ServerSettings& s = f.Server().Settings();
    f.Server().Tick();
    const int64_t day = 24 * 3600;
    // The tick at this time lets the server create races around a day that has not come yet; the
    // next two lines bring it back to 90 seconds after the start.
    f.Clock().Set(ServerFixture::kStart + day);
    f.Server().Tick();
    f.Clock().Set(ServerFixture::kStart + 90);
    f.Server().Tick();

    auto checkFuture = [&](const char* when) {
        const JSONObject listed = Races(f, tok, "?future=1");
        const auto& future = json::GetArray(listed, "races");
        // Makes sure the list is not empty before front() is used. Inside a lambda a failed ASSERT
        // leaves only the lambda, so the test itself goes on.
        ASSERT_GE(future.size(), 300u) << when;
        EXPECT_LE(json::GetInt64(future.front(), "rt"), f.Clock().Now() + 6 * s.raceInterval)
            << when;
        std::set<int64_t> times;
        for (const auto& race : future) {
            // insert reports false in second when the start time is already in the set, which
            // catches two races sharing a slot.
            EXPECT_TRUE(times.insert(json::GetInt64(race, "rt")).second) << when << race.dump();
            // Races made while the clock was a day ahead would lie far beyond this limit, so they
            // must not be listed after the step back.
            EXPECT_LE(json::GetInt64(race, "rt"),
                      f.Clock().Now() + (s.racesAhead + 1) * s.raceInterval)
                << when;
        }
    };
    checkFuture("after the step back");
    const JSONObject next = NextBettingRace(f, tok);
    ASSERT_TRUE(json::Has(next, "id"));
    // Placing a real bet shows that the race is not merely listed as taking bets but accepted by
    // the betting script too.
    const auto bet = f.Post(ServerFixture::WithEnvelope(
        "makeBet.php?r=" + json::GetString(next, "id") + "&bt=1&s1=3&a=10", tok));
    EXPECT_TRUE(json::Has(bet.json, "success")) << bet.body;

    // Half an hour short of the time the clock had wrongly shown, so the list now runs across the
    // stretch where races from that earlier tick could collide with new ones.
    f.Clock().Set(ServerFixture::kStart + day - 1800);
    f.Server().Tick();
    checkFuture("a day later");
}

}  // namespace
}  // namespace mw::server
