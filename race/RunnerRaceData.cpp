/*
 * Computes a runner's race score from its hound, its box and the race. Distance weighs strength
 * against endurance, then age, reflexes, weight, box and happiness combine into a percentage taken
 * off, and low fatigue scales what is left. barrier has to be set before the call.
 */
#include "race/RunnerRaceData.h"

#include <algorithm>
#include <cmath>

#include "race/RaceData.h"
#include "race/RunnerData.h"

namespace mw {

RunnerRaceData::RunnerRaceData(std::shared_ptr<RunnerData> runner)
    : runnerData(std::move(runner)) {}

float RunnerRaceData::getRaceScore(const RaceData& raceData) {
    // Every step is single precision unless it says double: the server computes the same
    // score and any other rounding changes races.
    const RunnerData& r = *runnerData;
    weighting = 1.0f;
    // At 300 the factors are 2 for endurance and 62 for strength; at 600 they are 62 and 2.
    const float a = static_cast<float>((raceData.raceLength - 300) / 5);
    float s = std::max(0.0f, (a + 2.0f) * static_cast<float>(r.endurance)) + 1.0f;
    s = s + std::max(0.0f, ((60.0f - a) + 2.0f) * static_cast<float>(r.strength));
    const int32_t ageTerm = std::max(0, r.age - 5);
    const float d =
        static_cast<float>(std::pow(static_cast<double>(std::fabs(r.weight - 30.0f)), 0.5));
    float p =
        (static_cast<float>(ageTerm * 0.03) + 0.0f) + static_cast<float>((100 - r.reflexes) * 0.05);
    // Weight 34 gives t = 4: four points worse on a dry track, four better on a wet one.
    const float t = d + d;
    const bool wet = raceData.trackCondition == 1;
    if ((r.weight < 30.0f && wet) || (r.weight > 30.0f && !wet))
        p = t + p;
    else
        p = p - t;
    const float c = static_cast<float>(raceData.raceEntrants - 1) * 0.5f;
    // With eight entrants box 1 gives 0 and box 4 gives 3, so weak focus costs more in the middle.
    const float inner = c - std::fabs(static_cast<float>(barrier - 1) - c);
    const float boxTerm =
        static_cast<float>(static_cast<double>(100 - r.focus) * 0.067 * static_cast<double>(inner));
    const float happyTerm = static_cast<float>((r.happiness - 50) / 10);
    s = s * ((((p + boxTerm) - happyTerm) * -0.01f) + 1.0f);
    // Fatigue 40 scales the score by 0.4 in version 1.2 and leaves it alone otherwise.
    const int32_t tiredBelow = raceData.version == 1.2f ? 50 : 20;
    if (r.fatigue < tiredBelow)
        s = (static_cast<float>(r.fatigue) * 0.01f) * s;
    s = std::max(1.0f, s);
    s = std::floor(static_cast<float>(std::pow(static_cast<double>(s), static_cast<double>(1.7f))));
    // Two scores the server replaces; kept so both sides agree.
    if (s == 659301.0f)
        s = 659300.0f;
    else if (s == 562410.0f)
        s = 562409.0f;
    weighting = s;
    return s;
}

}  // namespace mw
