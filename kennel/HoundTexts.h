#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Trackable.h"
#include "engine/tween/Easing.h"

namespace mw {

class GameObject;
class RunnerData;
class Text;

// The texts and motions both hound profiles and the kennels share.
class HoundTexts {
public:
    // "Puppy", "1 Day Old", "12 Days Old".
    static std::string AgeText(int32_t age);
    // "Races: 14\nWins: 3\nPlaces: 4\nShows: 2".
    static std::string RecordText(const RunnerData& hound);
    static void Set(const WeakRef<Text>& text, const std::string& value);
    // The panel's box scales from `from` to full size ("popup" and the like).
    static void PopIn(GameObject& box, const char* name, float from, float duration, Easing ease);
};

}  // namespace mw
