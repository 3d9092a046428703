#pragma once

#include <cstdint>
#include <vector>

#include "server/KennelRecords.h"

namespace mw::server {

// The bonuses of worn pieces that the server itself applies.
struct HoundBonuses {
    int32_t rest = 0;           // adds to recovery
    int32_t healthPercent = 0;  // health gains from food grow by this percent
    int32_t life = 0;           // days added to the racing career
    // What the race score adds to the stats and the prize.
    int32_t might = 0;          // strength
    int32_t vigor = 0;          // endurance
    int32_t concentration = 0;  // focus
    int32_t reaction = 0;       // reflexes
    int32_t cheer = 0;          // happiness
    int32_t richesPercent = 0;  // prizes grow by this percent
    int32_t study = 0;          // trainability
};

// A hound's life values at one moment.
struct HoundCondition {
    int32_t age = 0;
    int32_t alive = 1;
    int32_t health = 0;
    int32_t happiness = 0;
    int32_t fatigue = 0;  // energy
    int32_t state = 0;    // where it is: maternity leave ends by itself at `studEnd`
};

// The rules of a hound's life. Nothing runs in the background: every value is computed from the
// stored values and times whenever it is needed, so reading at one time always gives the same
// answer and a restarted server loses nothing.
class HoundLife {
public:
    static constexpr int32_t kRetireAge = 42;
    static constexpr int64_t kDecayStep = 2 * 3600;  // one point of happiness or health
    static constexpr int32_t kHappinessFloor = 20;
    static constexpr int32_t kHealthFloor = 10;
    static constexpr int32_t kMaxValue = 100;

    explicit HoundLife(int64_t daySeconds) : daySeconds_(daySeconds) {}

    // The values at `now` of a hound with this recovery stat and these bonuses.
    HoundCondition At(const RunnerRecord& hound, int32_t recovery, const HoundBonuses& bonuses,
                      int64_t now) const;
    // Stores the values at `now` as the hound's new starting point, keeping the progress of every
    // change under way (the next point of decay or recovery comes when it would have).
    void Settle(RunnerRecord& hound, int32_t recovery, const HoundBonuses& bonuses,
                int64_t now) const;

    // Where the hound is at `now`: a mother is home again once her leave has run out.
    static int32_t StateAt(const RunnerRecord& hound, int64_t now);
    // Whole game days since birth; negative before it.
    int32_t Age(int64_t bornAt, int64_t now) const;
    int64_t BirthForAge(int32_t age, int64_t now) const { return now - age * daySeconds_; }

    // The fee of a male once it has 30 starts: 1,000 plus a quarter of its prize money, in
    // whole hundreds, at most 4,000,000; 0 before.
    static int64_t StudPrice(int64_t races, int64_t prizeMoney);
    // Adds up the server-side bonuses of the pieces a hound wears.
    static HoundBonuses BonusesOf(const std::vector<EquipmentRecord>& worn);

private:
    struct Decay {
        int32_t value;
        int64_t since;
    };
    static Decay Decayed(int32_t base, int64_t timer, int64_t since, int32_t floor, int64_t now);
    static int64_t EnergyRate(int32_t recovery, const HoundBonuses& bonuses);

    int64_t daySeconds_;
};

}  // namespace mw::server
