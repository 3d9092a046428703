// Race generation from the details seed and the result draw from the result seed. Every draw,
// its order and every float/double step match the game server, which settles bets on them.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "race/LocationNamer.h"
#include "race/MersenneTwister.h"
#include "race/RaceData.h"
#include "race/RaceHooks.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw {

namespace {

constexpr const char* kNewerVersion = "Race version is newer than the client supports";

constexpr size_t kMaxCandidates = 64;

// Removes element i of the first count elements, keeping their order.
template <typename T, size_t Size>
void RemoveAt(std::array<T, Size>& items, size_t& count, size_t i) {
    for (size_t k = i + 1; k < count; ++k)
        items[k - 1] = items[k];
    --count;
}

// An index drawn over a list of count elements; the top raw output gives count itself, which
// takes the last element instead.
size_t DrawIndex(MersenneTwister& mt, size_t count) {
    uint32_t i = mt.MT_rand(0, static_cast<uint32_t>(count - 1));
    return std::min<size_t>(i, count - 1);
}

}  // namespace

float RaceData::OddsFromProbability(float probability) {
    double raw = 9.5 / static_cast<double>(probability);
    // A probability of 0 or below (only possible for broken scores) must not reach an
    // undefined conversion.
    if (!(raw < 2147483647.0))
        raw = 2147483647.0;
    if (raw < 0.0)
        raw = 0.0;
    return static_cast<float>(static_cast<int32_t>(raw)) / 10.0f;
}

size_t RaceData::PickWeighted(std::span<RunnerRaceData* const> remaining, float target) {
    float total = 0.0f;
    for (size_t k = 0; k < remaining.size(); ++k) {
        total = total + remaining[k]->weighting;
        if (total >= target)
            return k;
    }
    return remaining.empty() ? 0 : remaining.size() - 1;
}

namespace {

// The float sum as the upper end of a draw, converted toward zero.
uint32_t SumBound(float sum) {
    if (!(sum > 0.0f))
        return 0u;
    if (sum >= 4294967295.0f)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(sum);
}

}  // namespace

void RaceData::DrawEntryDetails(MersenneTwister& mt) {
    raceLength = 300 + 25 * static_cast<int32_t>(mt.MT_rand(0, 12));
    trackCondition = mt.MT_rand(0, 99) > 65 ? 1 : 0;
    location = LocationNamer::generate(mt);
}

void RaceData::GenerateRaceEntryDetails(int32_t seed) {
    if (entryDetailsProcessed)
        return;
    entryDetailsProcessed = true;
    MersenneTwister mt(seed);
    dseed = seed;
    DrawEntryDetails(mt);
    AddToCache();
}

void RaceData::GenerateRaceDetails(int32_t seed) {
    if (detailsProcessed)
        return;
    if (version > kSupportedVersion) {
        RaceHooks::Get().LogWarning(kNewerVersion);
        return;
    }
    detailsProcessed = true;
    MersenneTwister mt(seed);
    dseed = seed;
    DrawEntryDetails(mt);

    // Candidates point into the computer-hound table, which never changes once built.
    const int32_t fieldGrade = grade == 0 ? 6 : grade;
    std::array<const std::shared_ptr<RunnerData>*, kMaxCandidates> candidates{};
    size_t candidateCount = 0;
    for (const auto& hound : RunnerData::NPCRunners()) {
        if (hound->grade == fieldGrade && hound->minVersion <= version &&
            candidateCount < candidates.size()) {
            candidates[candidateCount++] = &hound;
        }
    }
    std::array<int32_t, 8> boxes = {1, 2, 3, 4, 5, 6, 7, 8};
    size_t boxCount = boxes.size();
    barrierDrawList.reserve(barrierDrawList.size() + 8);
    const int32_t entrants = std::clamp(raceEntrants, 0, 8);
    for (int32_t e = 0; e < entrants; ++e) {
        size_t i = boxCount > 1 ? DrawIndex(mt, boxCount) : 0;
        const int32_t box = boxes[i];
        RemoveAt(boxes, boxCount, i);
        barrierDrawList.push_back(box);

        std::shared_ptr<RunnerRaceData> entry;
        if (!playerRunners.empty()) {
            mt.MT_rand(0, 1);  // drawn and discarded, as for a computer hound
            entry = playerRunners.front();
            playerRunners.erase(playerRunners.begin());
        } else if (candidateCount == 0) {
            // No hound of this grade and version is left: the box stays empty and nothing more
            // is drawn for it. Such a race cannot be run (GenerateRaceWin refuses it).
            RaceHooks::Get().LogError("No hound left for box " + std::to_string(box) + " of race " +
                                      std::to_string(raceID));
            continue;
        } else {
            size_t c = 0;
            if (candidateCount == 1)
                mt.MT_rand(0, 1);  // a one-value range cannot be drawn; keep the draw count
            else
                c = DrawIndex(mt, candidateCount);
            entry = std::make_shared<RunnerRaceData>(*candidates[c]);
            RemoveAt(candidates, candidateCount, c);
        }
        barriers[static_cast<size_t>(box - 1)] = entry;
        entry->barrier = box;
    }

    const size_t slots = static_cast<size_t>(entrants);
    float sum = 0.0f;
    for (size_t k = 0; k < slots; ++k) {
        if (!barriers[k])
            continue;
        float w = barriers[k]->weighting;
        if (!(w > 0.0f))
            w = barriers[k]->getRaceScore(*this);
        sum = sum + w;
    }
    for (size_t k = 0; k < slots; ++k) {
        if (barriers[k])
            barriers[k]->odds1 = barriers[k]->weighting / sum;
    }
    // Harville: the chance of finishing second and third from the win chances. Each box's sum
    // runs over l (and m) in box order exactly as written per box; the boxes are only
    // interleaved, which leaves every value as it is and lets the divisions overlap.
    std::array<float, 8> w{};
    std::array<float, 8> p1{};
    std::array<float, 8> p2{};
    std::array<float, 8> p3{};
    std::array<bool, 8> present{};
    for (size_t k = 0; k < slots; ++k) {
        present[k] = barriers[k] != nullptr;
        if (present[k]) {
            w[k] = barriers[k]->weighting;
            p1[k] = barriers[k]->odds1;
            p2[k] = barriers[k]->odds2;
            p3[k] = barriers[k]->odds3;
        }
    }
    for (size_t l = 0; l < slots; ++l) {
        if (!present[l])
            continue;
        const float r = sum - w[l];
        for (size_t k = 0; k < 8; ++k) {
            const float term = p1[l] * (w[k] / r);
            p2[k] = (k == l || !present[k]) ? p2[k] : p2[k] + term;
        }
    }
    for (size_t l = 0; l < slots; ++l) {
        if (!present[l])
            continue;
        const float r = sum - w[l];
        for (size_t m = 0; m < slots; ++m) {
            if (m == l || !present[m])
                continue;
            const float first = p1[l] * (w[m] / r);
            const float rest = r - w[m];
            for (size_t k = 0; k < 8; ++k) {
                const float term = first * (w[k] / rest);
                p3[k] = (k == l || k == m || !present[k]) ? p3[k] : p3[k] + term;
            }
        }
    }
    for (size_t k = 0; k < slots; ++k) {
        if (present[k]) {
            barriers[k]->odds2 = p2[k];
            barriers[k]->odds3 = p3[k];
        }
    }
    for (size_t k = 0; k < slots; ++k) {
        if (!barriers[k])
            continue;
        RunnerRaceData& rk = *barriers[k];
        const float q1 = rk.odds1;
        const float q2 = rk.odds2 + q1;
        const float q3 = q2 + rk.odds3;
        rk.odds1 = OddsFromProbability(q1);
        rk.odds2 = OddsFromProbability(q2);
        rk.odds3 = OddsFromProbability(q3);
    }
    scenerySeed = static_cast<int32_t>(mt.MT_rand(10000, 1000000));
    AddToCache();
}

void RaceData::GenerateRaceWin(int32_t seed, bool debug) {
    if (seed == 0 || winProcessed)
        return;
    RaceHooks& hooks = RaceHooks::Get();
    if (version > kSupportedVersion) {
        hooks.LogWarning(kNewerVersion);
        return;
    }
    if (!detailsProcessed || !HasFullField()) {
        // Nothing to draw from: the seed is not taken, so a later call can still draw.
        hooks.LogError("Race " + std::to_string(raceID) + " has no full field; no result drawn");
        return;
    }
    if (rseed > 0 && rseed != seed) {
        hooks.ShowMessage("ERROR", "rs " + std::to_string(rseed) + " overwritten with " +
                                       std::to_string(seed) +
                                       " please report this issue with a screenshot");
    }
    rseed = seed;
    if (debug)
        hooks.Log("GENERATE WIN for " + std::to_string(raceID));
    MersenneTwister mt(seed);

    float sum = 0.0f;
    for (auto& slot : barriers) {
        RunnerRaceData& r = *slot;
        // The rare one-past-the-end draw takes the last scenario.
        constexpr uint32_t kLast = RunnerRaceData::kScenarioCount - 1;
        r.scen = static_cast<int32_t>(std::min<uint32_t>(mt.MT_rand(0, kLast), kLast));
        const float j = static_cast<float>(mt.MT_rand(0, 300));
        r.jump = j / 1000.0f + static_cast<float>(100 - r.runnerData->reflexes) / 100.0f;
        sum = sum + r.weighting;
    }
    // The entries still to place, by slot, and their records for the weighted walk.
    std::array<size_t, 8> remainingSlot = {0, 1, 2, 3, 4, 5, 6, 7};
    std::array<RunnerRaceData*, 8> remaining{};
    for (size_t k = 0; k < 8; ++k)
        remaining[k] = barriers[k].get();
    size_t remainingCount = 8;

    auto gap = [&mt]() {
        const float g = static_cast<float>(mt.MT_rand(50, 250));
        const float h = static_cast<float>(mt.MT_rand(2, 25));
        const float tenths = h / 10.0f;
        return (g / 1000.0f) * (tenths * tenths) + 0.05f;
    };
    float t = (static_cast<float>(raceLength) * 54.6f) / 1000.0f + gap();

    positions.clear();
    positions.reserve(8);
    while (remainingCount > 0) {
        size_t i = 0;
        if (remainingCount > 1) {
            const uint32_t top = SumBound(sum);
            // A running sum that has drifted to 1 or less leaves a one-value range: take 1.
            const uint32_t f = top > 1 ? mt.MT_rand(1, top) : 1u;
            i = PickWeighted(std::span<RunnerRaceData* const>(remaining.data(), remainingCount),
                             static_cast<float>(f));
        }
        if (debug)
            hooks.Log("Selecting " + std::to_string(i + 1) + " of " +
                      std::to_string(remainingCount));
        RunnerRaceData* entry = remaining[i];
        entry->time = t;
        const float step = gap();
        positions.push_back(barriers[remainingSlot[i]]);
        size_t count = remainingCount;
        RemoveAt(remaining, count, i);
        RemoveAt(remainingSlot, remainingCount, i);
        sum = sum - entry->weighting;
        t = t + step;
    }
    winProcessed = true;
    AddToCache();
}

void RaceData::CalculateExotics() {
    if (!winProcessed || quin != 0.0f || positions.size() < 3)
        return;
    const float o1 = positions[0]->odds1;
    const float o2 = positions[1]->odds1;
    const float o3 = positions[2]->odds1;
    float s = 0.0f;
    for (const auto& p : positions)
        s = s + 1.0f / p->odds1;
    const float q = 1.0f / ((1.0f / o1) * ((1.0f / o2) / (s - 1.0f / o1)));
    quin = std::nearbyint(q * 100.0f) / 100.0f;
    const float tr = 1.0f / ((1.0f / o1) * ((1.0f / o2) / (s - 1.0f / o1)) *
                             ((1.0f / o3) / (s - (1.0f / o1 + 1.0f / o2))));
    tri = std::nearbyint(tr * 100.0f) / 100.0f;
}

int32_t RaceData::GetRacePayout(int32_t pos) const {
    float purse = 0.0f;
    switch (grade) {
        case 2:
            purse = 18000.0f;
            break;
        case 3:
            purse = 9000.0f;
            break;
        case 4:
            purse = 4500.0f;
            break;
        case 5:
            purse = 2000.0f;
            break;
        case 6:
            purse = 1000.0f;
            break;
        default:
            return 0;
    }
    if (raceType == RaceType::PVP_2P)
        purse = purse * 1.2f;
    const float share = pos == 1 ? 0.65f : pos == 2 ? 0.25f : pos == 3 ? 0.1f : 0.0f;
    return static_cast<int32_t>(std::ceil(purse * share));
}

int32_t RaceData::GetRunnerPositionInRace(const std::shared_ptr<RunnerData>& runner) const {
    if (!runner)
        return 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i]->runnerData == runner)
            return static_cast<int32_t>(i + 1);
    }
    return 0;
}

std::string RaceData::GetWinnerOrder() const {
    std::string out;
    for (const auto& p : positions)
        out += std::to_string(p->barrier) + ",";
    return out;
}

}  // namespace mw
