// Numbers at the ends of their types in server replies: each is clamped where it is read, so
// the race screen, the clock and the cash never do overflowing arithmetic with them (the
// sanitizers would stop the test).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/Utils.h"
#include "race/ReplyRange.h"
#include "tests/game/betting_slips_fixture.h"
#include "tests/game/racescene_fixture.h"

namespace mw::testing {
namespace {

// Kept as text because they are pasted into JSON both as quoted strings and as bare numbers.
constexpr const char* kInt64Max = "9223372036854775807";
constexpr const char* kInt64Min = "-9223372036854775808";
// An id above this is read as this value, so the largest id a reply can yield is well short of the
// int64 limit.
constexpr int64_t kTopId = kExactInDouble;
constexpr int64_t kLastTime = ReplyRange::kTimes.max;

// Cash is held to the same limit on both sides of zero, while uid stops at 0 below. The two times
// are held between 0 and the int32 maximum.
TEST(ReplyNumbers, GenericFieldsAreClampedToTheirRange) {
    GameManagerScene s;
    struct Case {
        std::string reply;
        int64_t cash, uid;
        int32_t nextBonus, nextPvp;
    };
    const int32_t top32 = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {R"({"cash":"12345","uid":"77","bnext":1800000000,"next_pvp":1800000060})", 12345, 77,
         1800000000, 1800000060},
        {std::string(R"({"cash":")") + kInt64Max + R"(","uid":")" + kInt64Max + R"(","bnext":)" +
             kInt64Max + R"(,"next_pvp":)" + kInt64Max + "}",
         kExactInDouble, kTopId, top32, top32},
        {std::string(R"({"cash":")") + kInt64Min + R"(","uid":")" + kInt64Min + R"(","bnext":)" +
             kInt64Min + R"(,"next_pvp":)" + kInt64Min + "}",
         -kExactInDouble, 0, 0, 0},
        // Beyond 64 bits a number is no number: the field takes the reader's fallback.
        {R"({"cash":"1e30","uid":1e30,"bnext":-1e300,"next_pvp":"x"})", 0, 0, 0, 0},
    };
    // The cases share one player, so each must overwrite the last one's values. The final case
    // shows this for cash, which goes from the negative limit to the fallback 0.
    for (const Case& c : cases) {
        // Set by the callback, so a reply that was never handled fails here instead of comparing
        // stale fields.
        bool ran = false;
        s.http->AddReply("edge.php", GameManagerScene::Reply(c.reply));
        s.gm().RequestAPI("edge.php", [&](const JSONObject&) { ran = true; });
        s.Frames(1);
        ASSERT_TRUE(ran) << c.reply;
        EXPECT_EQ(s.player().cash, c.cash) << c.reply;
        EXPECT_EQ(s.player().uid, c.uid) << c.reply;
        EXPECT_EQ(s.player().nextBonus, c.nextBonus) << c.reply;
        EXPECT_EQ(s.player().nextPvp, c.nextPvp) << c.reply;
    }
}

TEST(ReplyNumbers, ServerClockAtTheEndsKeepsTheSyncedTimeInRange) {
    GameManagerScene s;
    // A fixed device clock makes the synced time depend on the reply alone: the first case puts
    // the server 42 seconds ahead.
    Utils::SetDeviceClock([] { return int64_t{1'800'000'000}; });
    struct Case {
        const char* time;
        int32_t synced;
    };
    const Case cases[] = {
        {"1800000042", 1800000042},
        {kInt64Max, std::numeric_limits<int32_t>::max()},
        {kInt64Min, 0},
    };
    for (const Case& c : cases) {
        s.http->AddReply("clock.php",
                         GameManagerScene::Reply(std::string(R"({"time":")") + c.time + "\"}"));
        s.gm().RequestAPI("clock.php", {});
        s.Frames(1);
        EXPECT_EQ(Utils::GetSyncTime(), c.synced) << c.time;
    }
    // The device clock is static, so the fixed one is taken out again before other tests run.
    Utils::SetDeviceClock({});
}

using ReplyNumbersRace = RaceSceneFixture;

TEST_F(ReplyNumbersRace, ProgrammeTimesAtTheEndsSetUpTheRaceWithoutOverflow) {
    // Gives the scene a race to hold before the odd programmes arrive, so there is something to
    // keep when one of them is refused.
    LoadRace(Programme({RaceJSON(7001, Now() + 3600, 21)}));
    struct Case {
        int64_t id;
        const char* time;
        const char* rt;
        bool shown;
        double timeToRace;
    };
    // Both values are clamped before they are subtracted. With time at the minimum and rt at the
    // maximum that is kLastTime minus 0, where the raw int64 values would overflow.
    const Case cases[] = {
        {7002, kInt64Min, kInt64Max, true, static_cast<double>(kLastTime)},
        {7003, "0", kInt64Max, true, static_cast<double>(kLastTime)},
        // A race that starts at the dawn of time is over by any clock.
        {7004, kInt64Max, kInt64Min, false, 0.0},
    };
    for (const Case& c : cases) {
        JSONObject race = RaceJSON(c.id, 0, 22);
        race["rt"] = c.rt;
        JSONObject programme = Programme({race});
        programme["time"] = c.time;
        s->http->AddReply("getRaces.php", GameManagerScene::Reply(programme.dump()));
        scene().GetRaces();
        Frames(2);
        ASSERT_NE(scene().race, nullptr);
        EXPECT_EQ(scene().race->raceID == c.id, c.shown) << c.id;
        // When the race is not taken, the countdown belongs to another race and says nothing about
        // this case.
        if (c.shown) {
            EXPECT_FLOAT_EQ(scene().timeToRace, static_cast<float>(c.timeToRace)) << c.id;
        }
    }
}

TEST_F(ReplyNumbersRace, RaceWithTheLargestIdMovesOnWithoutOverflow) {
    JSONObject race = RaceJSON(0, Now() + 5, 31);
    // Replaces the id given to RaceJSON with one past the limit, which is read as kTopId.
    race["id"] = kInt64Max;
    LoadRace(Programme({race}));
    ASSERT_EQ(scene().race->raceID, kTopId);
    s->http->SetDefaultReply(GameManagerScene::Reply(SeedReply(556)));
    ASSERT_TRUE(RunUntil(90.0f, [&] { return scene().runnersOverLine == 8; }));
    // Counted once all eight are over the line, so the one further request can only come from the
    // scene moving on in the next 2.1 seconds.
    const int before = Requests("getRaces.php");
    Run(2.1f);
    // No race after it is cached: the programme is asked for again.
    EXPECT_EQ(Requests("getRaces.php"), before + 1);
    // Looking for a successor to the largest int64 must find nothing, without adding one to it.
    EXPECT_EQ(RaceData::GetNextRaceFromCache(std::numeric_limits<int64_t>::max(), 0), nullptr);
}

using ReplyNumbersSlip = BettingScreensFixture;

TEST_F(ReplyNumbersSlip, PayoutAtTheTopOfInt64CountsIntoATopBalance) {
    // The balance is set through an ordinary reply, so it is clamped to kExactInDouble before the
    // payout arrives.
    s->http->AddReply("edge.php",
                      GameManagerScene::Reply(std::string(R"({"cash":")") + kInt64Max + "\"}"));
    s->gm().RequestAPI("edge.php", {});
    Frames(1);
    ASSERT_EQ(s->player().cash, kExactInDouble);
    AddWinBet(51, 1000777, Now() - 60, 3);
    s->http->AddReply("getBetWin.php",
                      GameManagerScene::Reply(std::string(R"({"payout":")") + kInt64Max + "\"}"));
    BettingSlips::current->Init();
    Frames(1);
    s->Click(SlipPath(51));
    Frames(2);
    // Gives the cash time to finish counting up, so the balance compared is the final one.
    Run(2.0f);
    EXPECT_EQ(s->player().bets[51].betAmountWon, kExactInDouble);
    // Payout and balance are each clamped when read, but their sum is not clamped again: it is
    // twice the limit and still fits int64.
    EXPECT_EQ(s->player().cash, 2 * kExactInDouble);
}

}  // namespace
}  // namespace mw::testing
