#pragma once

#include <cstdint>
#include <string>

namespace mw {

class RunnerData;

// One stat as every hound screen draws it: a base bar, a bonus bar behind it (both 0 to 1 when
// in range; a bar longer than 1 shows full) and the number shown beside them.
struct RunnerStatBar {
    float base = 0.0f;
    float withBonus = 0.0f;
    std::string text;

    // statType is the bonus stat type of the stat: 1 strength, 2 endurance, 3 focus,
    // 4 trainability, 5 reflexes, 6 recovery, 8 happiness. Health and energy have no bonus
    // and use Plain. Reads the hound's bonuses as last computed by GetAllItemBonuses.
    static RunnerStatBar ForStat(const RunnerData& runner, int32_t statType);
    // A bar without bonus: health or fatigue (energy), value / 100.
    static RunnerStatBar Plain(int32_t value);
};

}  // namespace mw
