#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/draw/Sprite.h"

namespace mw {

class RaceData;
class Text;
class UIImage;

// The race information block: place name, distance, track condition icon and grade icon of
// one race. Refreshed each time it is shown and when its race changes; each display element
// is optional. Without icons set, the condition icons are the game's own wet and dry art.
class MainRaceInfo : public Component {
public:
    WeakRef<Text> placeName;
    WeakRef<Text> distance;
    WeakRef<UIImage> conditionIcon;
    WeakRef<Text> grade;  // rich text: the inline grade sprite
    std::shared_ptr<const Sprite> wetIcon;
    std::shared_ptr<const Sprite> dryIcon;

    void SetRace(std::shared_ptr<RaceData> race);
    const std::shared_ptr<RaceData>& Race() const { return race_; }
    // Shows the race's details now.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<RaceData> race_;
};

}  // namespace mw
