/*
 * Copies a race's place, length, track condition and grade into whichever display elements are
 * set.
 */
#include "race_view/MainRaceInfo.h"

#include <string>

#include "core/art/RaceIconArt.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "race/RaceData.h"

namespace mw {

void MainRaceInfo::Awake() {
    RaceIconArt::Register(GetEngine());
    // Only a gap is filled, so an icon assigned beforehand stays.
    if (!wetIcon) {
        wetIcon = RaceIconArt::Wet(GetEngine());
    }
    if (!dryIcon) {
        dryIcon = RaceIconArt::Dry(GetEngine());
    }
}

void MainRaceInfo::OnEnable() {
    Refresh();
}

void MainRaceInfo::SetRace(std::shared_ptr<RaceData> race) {
    race_ = std::move(race);
    // While the block is hidden the race is just stored; OnEnable shows it later.
    if (IsActiveAndEnabled()) {
        Refresh();
    }
}

void MainRaceInfo::Refresh() {
    // With no race the elements keep what they last showed.
    if (!race_) {
        return;
    }
    if (Text* t = placeName.Get()) {
        t->SetText(race_->location);
    }
    if (Text* t = distance.Get()) {
        t->SetText(std::to_string(race_->raceLength) + "m");
    }
    if (UIImage* icon = conditionIcon.Get()) {
        const auto& wanted = race_->trackCondition == 1 ? wetIcon : dryIcon;
        if (icon->sprite != wanted) {
            icon->sprite = wanted;
        }
    }
    if (Text* t = grade.Get()) {
        t->SetText(race_->GetGrade());
    }
}

}  // namespace mw
