// The rules of hound life, the stud fee, the public form and the market draw, without a server.
#include <gtest/gtest.h>

#include <set>

#include "server/HoundJSON.h"
#include "server/HoundLife.h"
#include "server/MarketDraw.h"
#include "server/ServerSettings.h"

namespace mw::server {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kT = 1'700'006'400;  // on a two-hour boundary

// Bought at kT: one day old, health 70 and happiness 60 with both timers run out, energy 40.
RunnerRecord Hound() {
    // Each changing value is stored with the time it held, and the present one is worked out from
    // both. Setting a value without its time would let decay or recovery count from the wrong
    // moment.
    RunnerRecord r;
    r.bornAt = kT - kDay;
    r.health = 70;
    r.healthSince = kT;
    // Health falls only once this time has passed, and playtime does the same for happiness. With
    // both at kT the decay starts at hour 0.
    r.hungry = kT;
    r.happiness = 60;
    r.happinessSince = kT;
    r.playtime = kT;
    r.fatigue = 40;
    r.fatigueAt = kT;
    return r;
}

TEST(HoundLife, ValuesFollowTheHoursOnAnInjectedClock) {
    // The argument is the length of one year of a hound's age. With a day, a hound born a day
    // before kT is 1 at kT and 2 after 24 hours.
    const HoundLife life(kDay);
    // Recovery 20: 4 + 2 = 6 energy an hour.
    struct Row {
        int64_t hours;
        int32_t energy, happiness, health, age, alive;
    };
    // Health and happiness lose a point for every full two hours, so nothing is gone at 1 hour and
    // 5 points at 10. They stop at 10 and 20: by hour 100 happiness would be 60 - 50 = 10 but
    // stays at 20. Energy is full at hour 10, from 40 + 60. Age 41 is the last one alive.
    const Row rows[] = {
        {0, 40, 60, 70, 1, 1},         {1, 46, 60, 70, 1, 1},         {2, 52, 59, 69, 1, 1},
        {10, 100, 55, 65, 1, 1},       {24, 100, 48, 58, 2, 1},       {26, 100, 47, 57, 2, 1},
        {100, 100, 20, 20, 5, 1},      {200, 100, 20, 10, 9, 1},      {40 * 24, 100, 20, 10, 41, 1},
        {41 * 24, 100, 20, 10, 42, 0}, {60 * 24, 100, 20, 10, 61, 0},
    };
    const RunnerRecord hound = Hound();
    for (const Row& row : rows) {
        // Each row starts from the same stored record, so a row doesn't depend on the ones before
        // it.
        const HoundCondition c = life.At(hound, 20, {}, kT + row.hours * kHour);
        EXPECT_EQ(c.fatigue, row.energy) << row.hours << " h";
        EXPECT_EQ(c.happiness, row.happiness) << row.hours << " h";
        EXPECT_EQ(c.health, row.health) << row.hours << " h";
        EXPECT_EQ(c.age, row.age) << row.hours << " h";
        EXPECT_EQ(c.alive, row.alive) << row.hours << " h";
    }
}

TEST(HoundLife, BonusesLengthenTheCareerAndSpeedUpRecovery) {
    const HoundLife life(kDay);
    const RunnerRecord hound = Hound();
    // The third bonus adds years: 41 + 3 makes 44 the last age alive, up to the final second
    // before the 45th year.
    const HoundBonuses longevity{0, 0, 3};
    EXPECT_EQ(life.At(hound, 20, longevity, kT + 41 * kDay).alive, 1);      // age 42
    EXPECT_EQ(life.At(hound, 20, longevity, kT + 44 * kDay - 1).alive, 1);  // age 44
    EXPECT_EQ(life.At(hound, 20, longevity, kT + 44 * kDay).alive, 0);      // age 45
    // Rest 20 on recovery 20: 8 an hour.
    EXPECT_EQ(life.At(hound, 20, {20, 0, 0}, kT + 2 * kHour).fatigue, 56);
    // A set-free hound stays set free, an unborn one is younger than 0.
    RunnerRecord gone = hound;
    // 2 is a state of its own and must win over old age: at 60 days this hound would otherwise
    // count as dead, 0.
    gone.alive = 2;
    EXPECT_EQ(life.At(gone, 20, {}, kT + 60 * kDay).alive, 2);
    RunnerRecord unborn = hound;
    unborn.bornAt = kT + 10;
    // Ten seconds before birth must round down to -1. Plain integer division would give 0, the age
    // of a hound already born.
    EXPECT_EQ(life.At(unborn, 20, {}, kT).age, -1);
    EXPECT_EQ(life.At(unborn, 20, {}, kT + 10).age, 0);
}

// Storing the values along the way must not move the next point of decay or recovery.
TEST(HoundLife, SettlingOnTheWayChangesNothingLater) {
    const HoundLife life(kDay);
    // The times fall inside a two-hour step on purpose. If settling at 90 minutes restarted the
    // step, health at 8 hours would have lost 3 points for the remaining 6.5 hours and not 4.
    for (const int64_t settleAt : {kT + 90 * 60, kT + 3 * kHour + 17, kT + 7 * kHour}) {
        RunnerRecord settled = Hound();
        life.Settle(settled, 20, {}, settleAt);
        life.Settle(settled, 20, {}, settleAt);  // twice at one time is once
        for (const int64_t hours : {8, 9, 12, 30, 100}) {
            const int64_t at = kT + hours * kHour;
            const HoundCondition a = life.At(Hound(), 20, {}, at);
            const HoundCondition b = life.At(settled, 20, {}, at);
            EXPECT_EQ(a.fatigue, b.fatigue) << settleAt - kT << " then " << hours;
            EXPECT_EQ(a.happiness, b.happiness) << settleAt - kT << " then " << hours;
            EXPECT_EQ(a.health, b.health) << settleAt - kT << " then " << hours;
        }
    }
}

TEST(HoundLife, StudFeeFromThirtyRaces) {
    struct Row {
        int64_t races, prize, fee;
    };
    // Below 30 races there is no fee, however large the prize money. From 30 on it is at least
    // 1000. 399 over 80 races is 4 whole a race and 400 is 5, which is where the fee moves from
    // 1000 to 1100.
    for (const Row& row :
         {Row{29, 1'000'000, 0}, Row{30, 0, 1000}, Row{30, 12'345, 4000}, Row{80, 399, 1000},
          Row{80, 400, 1100}, Row{300, 100'000'000, 4'000'000}}) {
        EXPECT_EQ(HoundLife::StudPrice(row.races, row.prize), row.fee)
            << row.races << " races, " << row.prize;
    }
}

TEST(HoundJSON, PublicFormCountsStartsByGoingAndDistance) {
    EXPECT_TRUE(HoundJSON::ExtStats({}).is_null());
    // After the first number come place, wet going and distance. A line of the form is the starts,
    // then firsts, seconds and thirds, so the fourth place over 300 counts as a start only. 375 is
    // still short, 400 and 500 are medium, 525 is long.
    const std::vector<RunnerStart> starts = {
        {1, 1, true, 375},  {2, 2, true, 400},  {3, 1, false, 525},
        {4, 4, false, 300}, {5, 3, false, 500}, {6, 1, true, 550},
    };
    const JSONObject form = HoundJSON::ExtStats(starts);
    EXPECT_EQ(form, (JSONObject{{"wet", "3 2-1-0"},
                                {"dry", "3 1-0-1"},
                                {"short", "2 1-0-0"},
                                {"medium", "2 0-1-1"},
                                {"long", "2 2-0-0"}}));
}

TEST(MarketDraw, EveryListHasOneHoundPerBreederAndTwoANewPlayerCanPay) {
    const int64_t startingCash = ServerSettings{}.startingCash;
    for (int64_t uid = 1; uid <= 40; ++uid) {
        for (int64_t period = 236'000; period < 236'010; ++period) {
            const auto offers = MarketDraw::Draw(uid, period);
            // An assertion, because the loop below indexes both the offers and the breeders by
            // position.
            ASSERT_EQ(offers.size(), 5u);
            bool male = false, female = false;
            std::set<std::string> names;
            for (size_t i = 0; i < offers.size(); ++i) {
                const Breeder& breeder = MarketDraw::Breeders()[i];
                EXPECT_EQ(offers[i].breeder, breeder.number);
                EXPECT_GE(offers[i].cost, breeder.lowPrice);
                EXPECT_LE(offers[i].cost, breeder.highPrice);
                EXPECT_GE(offers[i].focus, breeder.focus.low);
                EXPECT_LE(offers[i].focus, breeder.focus.high);
                names.insert(offers[i].name);
                male = male || (offers[i].gender == 1 && offers[i].cost <= startingCash);
                female = female || (offers[i].gender == 2 && offers[i].cost <= startingCash);
            }
            EXPECT_TRUE(male && female) << uid << " " << period;
            // The set drops duplicates, so five entries mean five different names.
            EXPECT_EQ(names.size(), 5u);
        }
    }
    // The draw depends on the player and the period alone.
    EXPECT_EQ(MarketDraw::Draw(7, 100)[4].Stored(), MarketDraw::Draw(7, 100)[4].Stored());
    EXPECT_NE(json::Dump(MarketDraw::Draw(7, 100)[4].Stored()),
              json::Dump(MarketDraw::Draw(7, 101)[4].Stored()));
    EXPECT_NE(json::Dump(MarketDraw::Draw(7, 100)[4].Stored()),
              json::Dump(MarketDraw::Draw(8, 100)[4].Stored()));
    // Fixed two-hour boundaries.
    EXPECT_EQ(MarketDraw::PeriodOf(7200 * 5), 5);
    // A period begins on its first second: 36,000 is in period 5 and 35,999 still in 4. The end of
    // a period is the first second of the next.
    EXPECT_EQ(MarketDraw::PeriodOf(7200 * 5 - 1), 4);
    EXPECT_EQ(MarketDraw::PeriodEnd(5), 7200 * 6);
}

}  // namespace
}  // namespace mw::server
