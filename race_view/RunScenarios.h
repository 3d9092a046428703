#pragma once

#include <array>
#include <cstdint>

#include "race/RunnerRaceData.h"

namespace mw {

// The running scenarios a hound's run follows: for each, the fraction of the distance covered
// at the start of each eighth of the running time (nine values from 0 to 1). The race result
// picks one per hound by index, so the table and its order are shared with the server's draw.
class RunScenarios {
public:
    static constexpr int kCount = RunnerRaceData::kScenarioCount;
    static constexpr int kPoints = 9;
    using Scenario = std::array<float, kPoints>;

    static const std::array<Scenario, kCount>& All();
    // The scenario under the index; an index outside the table is clamped to its ends.
    static const Scenario& Get(int32_t index);
};

}  // namespace mw
