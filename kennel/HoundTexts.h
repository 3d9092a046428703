#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Trackable.h"
#include "engine/tween/Easing.h"

namespace mw {

class GameObject;
class RunnerData;
class RunnerPortrait;
class Text;
class UIImage;

// The texts and motions both hound profiles and the kennels share.
class HoundTexts {
public:
    // "Puppy", "1 Day Old", "12 Days Old".
    static std::string AgeText(int32_t age);
    // "Races: 14\nWins: 3\nPlaces: 4\nShows: 2".
    static std::string RecordText(const RunnerData& hound);
    static void Set(const WeakRef<Text>& text, const std::string& value);

    // What both profiles show alike.
    struct Profile {
        const WeakRef<Text>& name;
        const WeakRef<Text>& age;
        const WeakRef<Text>& weight;
        const WeakRef<Text>& record;
        const WeakRef<Text>& prize;
        const WeakRef<Text>& lastFive;
        const WeakRef<RunnerPortrait>& portrait;
    };
    // The name with its grade, age, weight, record, prize money, last five runs and the
    // portrait with its gender sign.
    static void ShowProfile(const std::shared_ptr<RunnerData>& hound, const Profile& profile);
    // The panel's box scales from `from` to full size ("popup" and the like).
    static void PopIn(GameObject& box, const char* name, float from, float duration, Easing ease);
    // The six racing stats in the profiles' order (strength, endurance, focus, reflexes,
    // recovery, trainability), each with the bonus the hound's items add.
    static std::array<std::pair<int32_t, int32_t>, 6> StatsWithBonuses(const RunnerData& r);
    // A stat bar's fill eased to `value` (0 to 1; beyond shows full) in `value` seconds.
    static void TweenBar(UIImage& bar, float value);
};

}  // namespace mw
