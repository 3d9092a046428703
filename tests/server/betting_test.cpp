/*
 * Places bets through the server's scripts, runs the race by moving the fixture's clock, and
 * checks the collected payouts against the cash. Bettor carries the token and the current race
 * from one step to the next, while DrawnRace works out the same race again from its stored record,
 * so the expected payouts do not come from the replies under test. A paying test has to keep the
 * order of bet, RunRace and Collect. Two tests send their requests from many threads at once to
 * show that cash is neither spent nor paid twice.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "race/RaceData.h"
#include "race/RunnerRaceData.h"
#include "server/RaceProgramme.h"
#include "server/RankTable.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerFixture;

// A signed-in guest and the next race that takes bets, with helpers around them.
struct Bettor {
    explicit Bettor(ServerFixture& fixture) : f(fixture), tok(f.NewGuest()) {
        NextRace();
        uid = json::GetInt64(Login().json, "uid");
    }

    // Moves on to the first race taking bets at least a minute from now.
    void NextRace() {
        // Cleared first, so that a search without a match leaves 0, which the first test checks
        // for. raceTime keeps its old value in that case.
        raceId = 0;
        const JSONObject reply = f.Post(ServerFixture::WithEnvelope("getRaces.php", tok)).json;
        for (const auto& r : json::GetArray(reply, "races")) {
            // Takes the first match in the order of the reply. The extra minute keeps the race
            // from closing while a test is still placing its bets.
            if (json::GetInt(r, "st") == kRaceBetting &&
                json::GetInt64(r, "rt") > f.Clock().Now() + 60) {
                raceId = json::GetInt64(r, "id");
                raceTime = json::GetInt64(r, "rt");
                return;
            }
        }
    }

    ServerFixture::Result Login() {
        return f.Post(ServerFixture::WithEnvelope("login-token.php", tok));
    }
    int64_t Cash() { return json::GetInt64(Login().json, "cash"); }
    // A race of 0 stands for the current raceId. The selection is appended straight after the race
    // number, so it has to start with "&".
    std::string BetAddress(const std::string& selection, int64_t race = 0) const {
        return ServerFixture::WithEnvelope(
            "makeBet.php?r=" + std::to_string(race ? race : raceId) + selection, tok);
    }
    ServerFixture::Result Bet(const std::string& selection, int64_t race = 0) {
        return f.Post(BetAddress(selection, race));
    }
    ServerFixture::Result Collect(int64_t betId) {
        return f.Post(
            ServerFixture::WithEnvelope("getBetWin.php?betID=" + std::to_string(betId), tok));
    }
    // Moves the clock to two minutes past the race time and ticks once, so that the server handles
    // the race before the caller goes on to collect.
    void RunRace() {
        f.Clock().Set(raceTime + 120);
        f.Server().Tick();
    }
    RaceRecord Race() {
        return *f.Server().GetStorage().Begin(TransactionMode::Read)->FindRace(raceId);
    }
    // Writes to storage directly, past the scripts. The rank is written on each call, so leaving
    // it out puts the player at rank 1, while an empty name keeps the present one.
    void SetCash(int64_t cash, int32_t rank = 1, const std::string& name = "") {
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Write);
        PlayerRecord p = *tx->FindPlayer(uid);
        p.cash = cash;
        p.rank = rank;
        if (!name.empty()) {
            p.name = name;
        }
        tx->UpdatePlayer(p);
        tx->Commit();
    }

    // Has to stay above tok: members are initialised in the order of their declaration, and tok is
    // fetched through f.
    ServerFixture& f;
    std::string tok;
    int64_t raceId = 0;
    int64_t raceTime = 0;
    int64_t uid = 0;
};

// The drawn race as the client would generate it from the seeds.
struct DrawnRace {
    // The exotic dividends, such as tri and quin, are worked out from the generated race, so
    // Generate has to come first.
    explicit DrawnRace(const RaceRecord& record) {
        RaceProgramme::Generate(record, data, true);
        data.CalculateExotics();
    }
    // Counts from 0, so Place(0) is the winner. An index past the field throws and fails the test.
    const RunnerRaceData& Place(size_t p) const { return *data.positions.at(p); }
    RaceData data;
};

// Rounds the odds to whole units of 1/scale before multiplying, because a float such as 3.3 may
// sit just below its value and would otherwise lose a unit. The division then drops the fraction:
// a stake of 5 at 3.3 with scale 10 gives 5 * 33 / 10 = 16.
int64_t AtOdds(int64_t stake, float odds, int scale) {
    return stake * std::llround(static_cast<double>(odds) * scale) / scale;
}

TEST(Betting, AcceptedBetTakesItsStakeAndPaysAtTheShownOdds) {
    ServerFixture f;
    Bettor b(f);
    ASSERT_GT(b.raceId, 0);
    // Win on the whole field: 8 combinations, exactly one of which wins.
    const auto win = b.Bet("&bt=1&s1=1,2,3,4,5,6,7,8&a=20");
    const int64_t winId = json::GetInt64(win.json, "success");
    ASSERT_GT(winId, 0) << win.body;
    // Eight combinations at 20 cost 160, which leaves 840 of the 1000. The cash is compared as a
    // string, not as a number.
    EXPECT_EQ(win.json["cash"], "840");
    EXPECT_NE(win.body.find("Bet Placed"), std::string::npos);
    // A trifecta boxed over the field always wins, once, at the trifecta dividend.
    const auto tri = b.Bet("&bt=6&s1=1,2,3,4,5,6,7,8&a=1");
    const int64_t triId = json::GetInt64(tri.json, "success");
    ASSERT_GT(triId, winId) << tri.body;
    // The boxed trifecta has 8 * 7 * 6 = 336 ordered combinations at 1 each. With the 160 before
    // it, 496 is staked, just inside the limit of 500 that the other tests run into.
    EXPECT_EQ(b.Cash(), 1000 - 160 - 336);

    EXPECT_TRUE(json::Has(b.Collect(winId).json, "messages"));  // not paying yet
    b.RunRace();
    const DrawnRace drawn(b.Race());
    const int64_t winPayout = AtOdds(20, drawn.Place(0).odds1, 10);
    const int64_t triPayout = AtOdds(1, drawn.data.tri, 100);
    // A missing payout reads as 0, so a dividend of 0 would let the comparison below pass without
    // any payment.
    ASSERT_GT(triPayout, 0);

    const auto paid = b.Collect(winId);
    EXPECT_EQ(json::GetInt64(paid.json, "payout"), winPayout) << paid.body;
    // The slip counts the payout into the shown cash itself.
    EXPECT_FALSE(json::Has(paid.json, "cash"));
    EXPECT_EQ(json::GetInt64(b.Collect(triId).json, "payout"), triPayout);
    EXPECT_EQ(b.Cash(), 1000 - 160 - 336 + winPayout + triPayout);
}

TEST(Betting, PlaceAndExactaPayEveryWinningCombination) {
    ServerFixture f;
    Bettor b(f);
    const int64_t place = json::GetInt64(b.Bet("&bt=2&s1=1,2,3,4,5,6,7,8&a=10").json, "success");
    // Crossing the field with itself gives 8 * 8 pairs, of which the 8 that name one runner twice
    // cannot win.
    const int64_t exacta =
        json::GetInt64(b.Bet("&bt=5&s1=1,2,3,4,5,6,7,8&s2=1,2,3,4,5,6,7,8&a=1").json, "success");
    ASSERT_GT(place, 0);
    ASSERT_GT(exacta, 0);
    b.RunRace();
    const DrawnRace drawn(b.Race());
    // The first two runners both pay at their place odds. Each part is rounded down by itself
    // before the sum, so adding the odds first could give a different total.
    EXPECT_EQ(json::GetInt64(b.Collect(place).json, "payout"),
              AtOdds(10, drawn.Place(0).odds2, 10) + AtOdds(10, drawn.Place(1).odds2, 10));
    // One ordered pair wins, so the stake of 1 is paid a single time, at the quin dividend.
    EXPECT_EQ(json::GetInt64(b.Collect(exacta).json, "payout"), AtOdds(1, drawn.data.quin, 100));
}

TEST(Betting, RefusedBetsSayWhyAndChangeNothing) {
    ServerFixture f;
    Bettor b(f);
    const std::string r = std::to_string(b.raceId);
    const JSONObject future =
        f.Post(ServerFixture::WithEnvelope("getRaces.php?future=1", b.tok)).json;
    const int64_t openRace = json::GetInt64(json::GetArray(future, "races").back(), "id");
    // Each query breaks one rule, paired with a part of the message it must bring. The amounts
    // near the end depend on the order of the checks: 1001, or 501 on two runners (1002), is more
    // than the 1000 in cash and gets "enough", although it is over the limit too. A single 501 can
    // be paid for, so it is the limit on outstanding bets that refuses it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&bt=9&s1=1&a=10", "not known"},
        {"&bt=abc&s1=1&a=10", "could not be read"},
        {"&bt=1&s1=0&a=10", "1 to 8"},
        {"&bt=1&s1=9&a=10", "1 to 8"},
        {"&bt=1&s1=3,3&a=10", "twice"},
        {"&bt=1&s1=1,,2&a=10", "could not be read"},
        {"&bt=1&s1=1%3B2&a=10", "could not be read"},
        {"&bt=1&s1=1&s2=2&a=10", "A Win bet takes 1 group"},
        {"&bt=5&s1=1&a=10", "An Exacta bet takes 2 groups"},
        {"&bt=7&s1=1&s3=2&a=10", "could not be read"},
        {"&bt=5&s1=4&s2=4&a=10", "not possible"},
        {"&bt=4&s1=4&a=10", "not possible"},
        {"&bt=1&s1=1&a=0", "above 0"},
        {"&bt=1&s1=1&a=-5", "above 0"},
        {"&bt=1&s1=1&a=1.5", "could not be read"},
        {"&bt=1&s1=1&a=1001", "enough"},
        {"&bt=1&s1=1,2&a=501", "enough"},
        {"&bt=1&s1=1&a=501", "outstanding bets"},
        {"&bt=1&s1=1", "could not be read"},
    };
    for (const auto& [query, message] : cases) {
        const auto reply = b.Bet(query);
        EXPECT_FALSE(json::Has(reply.json, "success")) << query;
        EXPECT_NE(reply.body.find(message), std::string::npos) << query << ": " << reply.body;
    }
    EXPECT_NE(b.Bet("&bt=1&s1=1&a=10", openRace).body.find("not taking bets yet"),
              std::string::npos);
    EXPECT_NE(b.Bet("&bt=1&s1=1&a=10", 99999999).body.find("could not be found"),
              std::string::npos);
    // Bets close when the result seed is out, and stay closed once the race has run.
    f.Clock().Set(b.raceTime - 5);
    EXPECT_NE(b.Bet("&bt=1&s1=1&a=10").body.find("closed"), std::string::npos);
    b.RunRace();
    EXPECT_NE(b.Bet("&bt=1&s1=1&a=10").body.find("closed"), std::string::npos);

    EXPECT_EQ(b.Cash(), 1000);
    EXPECT_TRUE(f.Server().GetStorage().Begin(TransactionMode::Read)->BetsOnRace(b.raceId).empty());
}

TEST(Betting, ConcurrentBetsNeverSpendTheSameCash) {
    GameServerConfig config = ServerFixture::Cheap();
    config.settings.startingCash = 300;  // below the rank's limit, so the cash is what binds
    ServerFixture f(config);
    Bettor b(f);
    // Built before the threads start, so they share just a constant string and do not touch the
    // Bettor.
    const std::string address = b.BetAddress("&bt=1&s1=4&a=10");
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 50; ++i) {
        threads.emplace_back([&] {
            auto client = f.NewClient();
            const auto res =
                client->Post(("/app/" + address).c_str(), "", "application/x-www-form-urlencoded");
            if (res && json::GetInt64(json::Parse(res->body), "success") > 0) {
                ++accepted;
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // Cash of 300 covers 30 bets of 10, so 20 of the 50 requests have to be refused. The count,
    // the cash and the stored bets must all agree.
    EXPECT_EQ(accepted.load(), 30);
    EXPECT_EQ(b.Cash(), 300 - 10 * accepted.load());
    EXPECT_EQ(f.Server().GetStorage().Begin(TransactionMode::Read)->BetsOnRace(b.raceId).size(),
              30u);
}

TEST(Betting, WinningsArePaidOnceEvenWhenCollectedTwiceAtOnce) {
    ServerFixture f;
    Bettor b(f);
    const int64_t bet = json::GetInt64(b.Bet("&bt=6&s1=1,2,3,4,5,6,7,8&a=1").json, "success");
    ASSERT_GT(bet, 0);
    b.RunRace();
    const int64_t before = b.Cash();
    const std::string address =
        ServerFixture::WithEnvelope("getBetWin.php?betID=" + std::to_string(bet), b.tok);
    // Starts at -1, so a failed request or a reply without a payout cannot pass for a payout of 0.
    // Each thread writes its own element and the size stays fixed, so no lock is needed.
    std::vector<int64_t> payouts(2, -1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < payouts.size(); ++i) {
        threads.emplace_back([&, i] {
            auto client = f.NewClient();
            const auto res =
                client->Post(("/app/" + address).c_str(), "", "application/x-www-form-urlencoded");
            if (res) {
                payouts[i] = json::GetInt64(json::Parse(res->body), "payout", -1);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    ASSERT_GT(payouts[0], 0);
    // Both replies name the same payout, and so does a later third one, but the cash below rises
    // by it once.
    EXPECT_EQ(payouts[0], payouts[1]);
    EXPECT_EQ(json::GetInt64(b.Collect(bet).json, "payout"), payouts[0]);
    EXPECT_EQ(b.Cash(), before + payouts[0]);
}

TEST(Betting, LostBetsPayNothingAndFreeTheLimit) {
    ServerFixture f;
    Bettor b(f);
    // The stored record already settles the result before the race has run, which lets the test
    // pick a loser on purpose.
    const DrawnRace drawn(b.Race());
    // Gives a barrier from 1 to 8 that differs from the winner's: 3 becomes 4, and 8 becomes 1.
    const std::string loser = std::to_string(drawn.Place(0).barrier % 8 + 1);
    const int64_t lost = json::GetInt64(b.Bet("&bt=1&s1=" + loser + "&a=500").json, "success");
    ASSERT_GT(lost, 0);
    // The whole limit is in use until the race has run.
    EXPECT_NE(b.Bet("&bt=1&s1=1&a=10").body.find("outstanding bets"), std::string::npos);
    b.RunRace();
    // Settled as lost, the bet no longer counts, collected or not (the client settles lost
    // slips by itself).
    b.NextRace();
    EXPECT_GT(json::GetInt64(b.Bet("&bt=1&s1=1&a=10").json, "success"), 0);
    // The default of -1 tells a payout reported as 0 from a reply that has none.
    EXPECT_EQ(json::GetInt64(b.Collect(lost).json, "payout", -1), 0);
    EXPECT_EQ(json::GetInt64(b.Collect(lost).json, "payout", -1), 0);
    EXPECT_EQ(b.Cash(), 1000 - 500 - 10);
}

TEST(Betting, AnotherPlayersSlipIsRefused) {
    ServerFixture f;
    Bettor owner(f);
    // Backing the whole field makes sure the slip wins, so the refusal below cannot come from a
    // losing bet.
    const int64_t bet = json::GetInt64(owner.Bet("&bt=1&s1=1,2,3,4,5,6,7,8&a=10").json, "success");
    owner.RunRace();
    Bettor thief(f);
    const auto reply = thief.Collect(bet);
    EXPECT_FALSE(json::Has(reply.json, "payout")) << reply.body;
    EXPECT_NE(reply.body.find("could not be found"), std::string::npos);
    EXPECT_GT(json::GetInt64(owner.Collect(bet).json, "payout"), 0);
}

TEST(Betting, BigWinGoesIntoTheFeedWithoutThePlayersTags) {
    ServerFixture f;
    Bettor b(f);
    const DrawnRace drawn(b.Race());
    // Rank 1 would refuse this stake, since its limit is 500, so the rank is raised along with the
    // cash.
    b.SetCash(1'000'000, 7, "<b>Big</b> Spender");
    const std::string winner = std::to_string(drawn.Place(0).barrier);
    const int64_t bet = json::GetInt64(b.Bet("&bt=1&s1=" + winner + "&a=200000").json, "success");
    ASSERT_GT(bet, 0);
    b.RunRace();
    const int64_t payout = json::GetInt64(b.Collect(bet).json, "payout");
    ASSERT_GE(payout, 100'000);
    const JSONObject feed = f.Post(ServerFixture::WithEnvelope("get-act.php?cid=1", b.tok)).json;
    const std::string newest = json::AsString(json::GetArray(feed, "activity").at(0));
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for a prefix.
    EXPECT_EQ(newest.rfind("<link=ViewUser " + std::to_string(b.uid) + ">", 0), 0u) << newest;
    // The literals are kept apart because a hex escape takes in all the hex digits that follow it,
    // and both "b" and "B" are hex digits.
    const std::string quoted = std::string("\xE2\x80\xB9") + "b" + "\xE2\x80\xBA" + "Big";
    EXPECT_NE(newest.find(quoted), std::string::npos) << newest;
    EXPECT_EQ(newest.find("<b>"), std::string::npos);
    EXPECT_NE(newest.find("<link=ViewResults " + std::to_string(b.raceId) + ">"),
              std::string::npos);
}

TEST(Betting, PayoutThatCrossesARankThresholdReportsRankup) {
    ServerFixture f;
    Bettor b(f);
    const RaceRecord race = b.Race();
    const DrawnRace drawn(race);
    const int64_t payout = AtOdds(50, drawn.Place(0).odds1, 10);
    // Just short of rank 2 once the payout is in.
    b.SetCash(RankTable::NextRankCash(1) - payout + 400);
    // The stake is 8 * 50 = 400, which is the 400 added above. After the bet the cash is the
    // threshold less the payout, so collecting lands exactly on the threshold, and that has to be
    // enough for rank 2.
    const int64_t bet = json::GetInt64(b.Bet("&bt=1&s1=1,2,3,4,5,6,7,8&a=50").json, "success");
    ASSERT_GT(bet, 0);
    b.RunRace();
    const auto paid = b.Collect(bet);
    EXPECT_EQ(json::GetInt64(paid.json, "payout"), payout);
    EXPECT_EQ(json::GetInt(paid.json, "rankup"), 1) << paid.body;
    EXPECT_EQ(paid.json["rank"], "2");
    // Collecting again repeats no rank-up, because the cash does not move a second time.
    EXPECT_FALSE(json::Has(b.Collect(bet).json, "rankup"));
}

}  // namespace
}  // namespace mw::server
