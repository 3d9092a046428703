/*
 * Turns a hound's stat into bar lengths and a label. ForStat picks the stat by its bonus type and
 * scales it by that stat's own range, adding the bonus from the slot of the same number; Plain
 * scales a bare value by 100.
 */
#include "race/RunnerStatBar.h"

#include <algorithm>

#include "race/RunnerData.h"

namespace mw {

RunnerStatBar RunnerStatBar::ForStat(const RunnerData& runner, int32_t statType) {
    const int32_t bonus =
        statType >= 0 && statType < 12 ? runner.bonuses[static_cast<size_t>(statType)] : 0;
    RunnerStatBar bar;
    switch (statType) {
        case 1:
        case 2: {
            // Strength and endurance run from -20 to 70; the number is the base value alone.
            const int32_t value = statType == 1 ? runner.strength : runner.endurance;
            // The shift by 20 maps -20 to 0 and 70 to 1: strength 25 with bonus 9 gives bars of
            // 0.5 and 0.6.
            bar.base = static_cast<float>(value + 20) / 90.0f;
            bar.withBonus = static_cast<float>(value + bonus + 20) / 90.0f;
            bar.text = std::to_string(value);
            return bar;
        }
        case 3:
        case 4:
        case 5:
        case 6: {
            const int32_t value = statType == 3   ? runner.focus
                                  : statType == 4 ? runner.trainability
                                  : statType == 5 ? runner.reflexes
                                                  : runner.recovery;
            bar.base = static_cast<float>(value) / 100.0f;
            bar.withBonus = static_cast<float>(value + bonus) / 100.0f;
            // Only the text is capped: 95 with bonus 10 shows 100% while withBonus becomes 1.05.
            bar.text = std::to_string(std::min(100, value + bonus)) + "%";
            return bar;
        }
        case 8:
            bar.base = static_cast<float>(runner.happiness) / 100.0f;
            bar.withBonus = static_cast<float>(runner.happiness + bonus) / 100.0f;
            bar.text = std::to_string(runner.happiness);
            return bar;
        default:
            // Other types give zero-length bars and no text.
            return bar;
    }
}

RunnerStatBar RunnerStatBar::Plain(int32_t value) {
    RunnerStatBar bar;
    bar.base = static_cast<float>(value) / 100.0f;
    bar.withBonus = bar.base;
    bar.text = std::to_string(value);
    return bar;
}

}  // namespace mw
