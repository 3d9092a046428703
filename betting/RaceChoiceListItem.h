#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "race/RaceData.h"

namespace mw {

class Text;
class UIImage;

// One private race offered to a hound: place, distance, going and the box the hound will
// start from, drawn on the client from the server's seed.
class RaceChoiceListItem : public Component {
public:
    WeakRef<Text> location;
    WeakRef<Text> distance;
    WeakRef<UIImage> condition;
    WeakRef<Text> box;
    WeakRef<UIImage> blanket;

    int32_t index = 0;
    // Generated here and never cached: the server runs the race under its own record.
    RaceData raceData;

    // Generates the race from its seed (grade 5, version 1.2) and shows it.
    void Populate(int32_t choiceIndex, int32_t seed);
    // The box the player's hound draws: the first one drawn.
    int32_t Box() const;
    void Click();
};

}  // namespace mw
