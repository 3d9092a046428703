/*
 * Builds an offered race locally from a seed, shows its details in the row, and passes a tap on to
 * the race selection by index.
 */
#include "betting/RaceChoiceListItem.h"

#include <string>

#include "betting/RaceSelection.h"
#include "core/art/RaceIconArt.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"

namespace mw {

void RaceChoiceListItem::Populate(int32_t choiceIndex, int32_t seed) {
    index = choiceIndex;
    // Starting from a fresh record keeps nothing of an earlier offer; grade and version are set
    // before the details are generated.
    raceData = RaceData();
    raceData.grade = 5;
    raceData.version = 1.2f;
    raceData.GenerateRaceDetails(seed);
    if (Text* t = location.Get()) {
        t->SetText(raceData.location);
    }
    if (Text* t = distance.Get()) {
        t->SetText(std::to_string(raceData.raceLength) + "m");
    }
    if (UIImage* icon = condition.Get()) {
        icon->sprite = raceData.trackCondition == 1 ? RaceIconArt::Wet(GetEngine())
                                                    : RaceIconArt::Dry(GetEngine());
    }
    if (Text* t = box.Get()) {
        t->SetText(std::to_string(Box()));
    }
}

int32_t RaceChoiceListItem::Box() const {
    // 0 stands for no draw, as before Populate has run.
    return raceData.barrierDrawList.empty() ? 0 : raceData.barrierDrawList.front();
}

void RaceChoiceListItem::Click() {
    if (RaceSelection::current) {
        RaceSelection::current->RaceDog(index);
    }
}

}  // namespace mw
