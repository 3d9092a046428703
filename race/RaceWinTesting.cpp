/*
 * Estimates a fixed hound's average prize by simulating races one after another. Each round builds
 * a new race with that hound as its only player entry, generates the details, which fill the other
 * boxes, then draws the result and adds the payout. The details must come first, because
 * GenerateRaceWin refuses a race without them.
 */
#include "race/RaceWinTesting.h"

#include <memory>
#include <random>
#include <string>

#include "race/RaceData.h"
#include "race/RaceHooks.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw {

double RaceWinTesting::Test(int32_t races, uint32_t sourceSeed) {
    std::mt19937 source(sourceSeed);
    std::uniform_int_distribution<int32_t> seeds(0, 9999999);
    auto hound = std::make_shared<RunnerData>();
    hound->happiness = 100;
    hound->health = 100;
    hound->fatigue = 100;
    hound->age = 1;
    hound->strength = 109;
    hound->endurance = 91;
    hound->reflexes = 88;
    hound->focus = 70;
    hound->weight = 33;
    int64_t total = 0;
    for (int32_t n = 0; n < races; ++n) {
        RaceData race;  // not shared: the runs stay out of the race cache
        race.grade = 4;
        race.version = 1.6f;
        // The race entry is new each time because generation writes odds, box and time into it.
        // The hound is shared, since its position is later found by comparing pointers.
        race.playerRunners.push_back(std::make_shared<RunnerRaceData>(hound));
        const int32_t details = seeds(source);
        const int32_t result = seeds(source);
        race.GenerateRaceDetails(details);
        race.GenerateRaceWin(result, false);
        // A hound that is unplaced, or a race without a result, adds 0 but still counts in the
        // average. In grade 4 a win normally adds 4500 * 0.65 = 2925.
        total += race.GetRacePayout(race.GetRunnerPositionInRace(hound));
    }
    const double average = races > 0 ? static_cast<double>(total) / races : 0.0;
    RaceHooks& hooks = RaceHooks::Get();
    hooks.Log("total prize" + std::to_string(total));
    hooks.Log("avg prize" + std::to_string(average));
    return average;
}

double RaceWinTesting::Test() {
    return Test(100000, std::random_device{}());
}

}  // namespace mw
