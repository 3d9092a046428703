#pragma once

#include <cstdint>
#include <memory>

namespace mw {

class RaceData;
class RunnerData;

// One runner in one race: its box, race score, odds and, once drawn, its run.
class RunnerRaceData {
public:
    int64_t raceID = 0;
    int32_t barrier = 0;  // box 1 to 8
    float time = 0.0f;    // finishing time, seconds from the start signal
    // The running scenarios a result draws from (race_view/RunScenarios holds their curves).
    static constexpr int32_t kScenarioCount = 36;

    int32_t scen = 0;    // running scenario
    float odds1 = 0.0f;  // win probability while generating, then the win odds
    float odds2 = 0.0f;  // the same for the first two
    float odds3 = 0.0f;  // the same for the first three
    float jump = 0.0f;   // start delay in seconds
    std::shared_ptr<RunnerData> runnerData;
    float weighting = 0.0f;  // race score, 0 until computed

    RunnerRaceData() = default;
    explicit RunnerRaceData(std::shared_ptr<RunnerData> runner);

    // Computes the race score for this runner in that race, stores it in weighting and
    // returns it.
    float getRaceScore(const RaceData& raceData);
};

}  // namespace mw
