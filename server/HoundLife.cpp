/*
 * Computes a hound's age, condition, stud fee and equipment bonuses from stored values and
 * timestamps. At reads the record without changing it, through Decayed for health and happiness
 * and EnergyRate for energy. Settle runs the same rules and writes the results back with moved
 * timestamps, so a later At continues from there. The caller supplies the time, the recovery stat
 * and the bonuses, usually those from BonusesOf.
 */
#include "server/HoundLife.h"

#include <algorithm>

#include "race/ItemData.h"

namespace mw::server {

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kMaxStudPrice = 4'000'000;
constexpr int32_t kStudRaces = 30;

// Bonus stat types of worn pieces (the item catalogue's numbering).
constexpr int32_t kMightBonus = 1;
constexpr int32_t kVigorBonus = 2;
constexpr int32_t kConcentrationBonus = 3;
constexpr int32_t kStudyBonus = 4;
constexpr int32_t kReactionBonus = 5;
constexpr int32_t kRestBonus = 6;
constexpr int32_t kRichesBonus = 7;
constexpr int32_t kCheerBonus = 8;
constexpr int32_t kHealthBonus = 9;
constexpr int32_t kLifeBonus = 10;

}  // namespace

int32_t HoundLife::Age(int64_t bornAt, int64_t now) const {
    const int64_t elapsed = now - bornAt;
    int64_t days = elapsed / daySeconds_;
    // Division truncates toward zero, so one second before birth gives 0 days and is corrected to
    // -1; exactly one day before is already -1 and stays.
    if (elapsed < 0 && days * daySeconds_ != elapsed) {
        --days;  // whole days, rounded down also before birth
    }
    // The clamp comes before the cast, so a far-off timestamp cannot overflow 32 bits.
    return static_cast<int32_t>(std::clamp<int64_t>(days, -1'000'000, 1'000'000));
}

// Tenths of an energy point an hour: 4 points plus a tenth of the recovery (Rest included).
int64_t HoundLife::EnergyRate(int32_t recovery, const HoundBonuses& bonuses) {
    // Recovery 25 with Rest 5 gives 70, or 7 points an hour. The result is at least 40, so Settle
    // can divide by it.
    return 40 + std::max<int64_t>(0, static_cast<int64_t>(recovery) + bonuses.rest);
}

// One point every two hours from when the timer ran out (or the last stored point), never below
// the floor; a value already below the floor stays where it is.
HoundLife::Decay HoundLife::Decayed(int32_t base, int64_t timer, int64_t since, int32_t floor,
                                    int64_t now) {
    const int64_t start = std::max(timer, since);
    if (now <= start) {
        return {base, since};
    }
    // Base 80 five hours after the start: 2 whole steps, value 78, and the new `since` lies 4
    // hours after the start, which keeps the odd hour for the next point. `since` moves on at the
    // floor too, so a value raised later does not pay for old steps.
    const int64_t steps = (now - start) / kDecayStep;
    const int32_t value =
        base <= floor ? base : static_cast<int32_t>(std::max<int64_t>(floor, base - steps));
    return {value, start + steps * kDecayStep};
}

HoundCondition HoundLife::At(const RunnerRecord& h, int32_t recovery, const HoundBonuses& bonuses,
                             int64_t now) const {
    HoundCondition c;
    c.age = Age(h.bornAt, now);
    // Only an active hound (1) retires by age; one set free (2) stays 2.
    c.alive = h.alive == 1 && c.age >= kRetireAge + bonuses.life ? 0 : h.alive;
    c.health = Decayed(h.health, h.hungry, h.healthSince, kHealthFloor, now).value;
    c.happiness = Decayed(h.happiness, h.playtime, h.happinessSince, kHappinessFloor, now).value;
    c.fatigue = h.fatigue;
    c.state = StateAt(h, now);
    if (h.fatigue < kMaxValue && now > h.fatigueAt) {
        // Seconds times tenths of a point an hour, hence the division by 36,000: one hour at rate
        // 70 gives 7 points. Fractions are dropped here and kept by Settle.
        const int64_t gained = (now - h.fatigueAt) * EnergyRate(recovery, bonuses) / (10 * kHour);
        c.fatigue = static_cast<int32_t>(std::min<int64_t>(kMaxValue, h.fatigue + gained));
    }
    return c;
}

void HoundLife::Settle(RunnerRecord& h, int32_t recovery, const HoundBonuses& bonuses,
                       int64_t now) const {
    // Taken before any field is written, because it reads the old values and timestamps. The
    // recovery and bonuses passed in apply to the whole time since `fatigueAt`, so a change to
    // either belongs after this call.
    const HoundCondition c = At(h, recovery, bonuses, now);
    const Decay health = Decayed(h.health, h.hungry, h.healthSince, kHealthFloor, now);
    const Decay happiness =
        Decayed(h.happiness, h.playtime, h.happinessSince, kHappinessFloor, now);
    h.health = health.value;
    h.healthSince = health.since;
    h.happiness = happiness.value;
    h.happinessSince = happiness.since;
    // Full energy has no partial point to keep, and a `fatigueAt` in the future is left as it is.
    if (c.fatigue >= kMaxValue || now <= h.fatigueAt) {
        h.fatigueAt = std::max(h.fatigueAt, now);
    } else {
        // Keep the part of a point already recovered.
        const int64_t rate = EnergyRate(recovery, bonuses);
        // At rate 70 after 1,000 s, 70,000 / 36,000 gives 1 point and leaves 34,000, which is 485
        // s of recovery; `fatigueAt` becomes now - 485. Rounding loses less than a second.
        const int64_t partial = ((now - h.fatigueAt) * rate) % (10 * kHour);
        h.fatigueAt = now - partial / rate;
    }
    h.fatigue = c.fatigue;
    h.alive = c.alive;
    h.state = c.state;
}

int32_t HoundLife::StateAt(const RunnerRecord& hound, int64_t now) {
    constexpr int32_t kMaternityLeave = 3;
    return hound.state == kMaternityLeave && now >= hound.studEnd ? 0 : hound.state;
}

int64_t HoundLife::StudPrice(int64_t races, int64_t prizeMoney) {
    if (races < kStudRaces) {
        return 0;
    }
    // Prize money of 12,345 gives 1,000 + 3,086 = 4,086, cut to 4,000. Negative prize money counts
    // as 0, so the fee starts at 1,000.
    const int64_t price = (1000 + std::max<int64_t>(0, prizeMoney) / 4) / 100 * 100;
    return std::min(kMaxStudPrice, price);
}

HoundBonuses HoundLife::BonusesOf(const std::vector<EquipmentRecord>& worn) {
    HoundBonuses out;
    for (const EquipmentRecord& piece : worn) {
        for (const auto& bonus : ItemData::EquipmentBonuses(static_cast<int32_t>(piece.seed))) {
            switch (bonus.statType) {
                case kMightBonus:
                    out.might += bonus.amount;
                    break;
                case kVigorBonus:
                    out.vigor += bonus.amount;
                    break;
                case kConcentrationBonus:
                    out.concentration += bonus.amount;
                    break;
                case kStudyBonus:
                    out.study += bonus.amount;
                    break;
                case kReactionBonus:
                    out.reaction += bonus.amount;
                    break;
                case kRestBonus:
                    out.rest += bonus.amount;
                    break;
                case kRichesBonus:
                    out.richesPercent += bonus.amount;
                    break;
                case kCheerBonus:
                    out.cheer += bonus.amount;
                    break;
                case kHealthBonus:
                    out.healthPercent += bonus.amount;
                    break;
                case kLifeBonus:
                    out.life += bonus.amount;
                    break;
                // Other bonus types are skipped; amounts of the same type add up across pieces.
                default:
                    break;
            }
        }
    }
    return out;
}

}  // namespace mw::server
