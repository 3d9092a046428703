#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "ui/IQLItemRenderer.h"

namespace mw {

class GameObject;
class NineSlicePanel;
class RaceData;
class Text;
class UIImage;

// One race of the race list: number, name, distance, grade, going, local start time, the
// action its status offers, and the entered icon; coloured by status.
class RaceListItem : public Component, public IQLItemRenderer {
public:
    // Above this many seconds ahead an open house race is turned into a sweepstakes.
    static constexpr int32_t kCreateAfter = 3600;

    WeakRef<NineSlicePanel> background;
    WeakRef<Text> raceNo;
    WeakRef<Text> location;
    WeakRef<Text> distance;
    WeakRef<Text> grade;
    WeakRef<UIImage> condition;  // wet or dry
    WeakRef<Text> raceTime;
    WeakRef<Text> action;
    WeakRef<GameObject> enteredIcon;

    JSONObject data = JSONObject::object();
    int64_t raceID = 0;
    int32_t status = -1;
    std::shared_ptr<RaceData> race;

    void Populate(const JSONObject& jo) override;
    void Click();
    void ShowEnteredIcon(bool on);

    // The action label and row colour (0xRRGGBB, or -1 to keep) for a race.
    struct Look {
        const char* label;
        int32_t colour;
    };
    static Look LookFor(int32_t status, int32_t owner, int64_t secondsToStart);

private:
    void Scratch(int64_t houndID);
    void Enter();
    int32_t shownCondition_ = -1;
};

}  // namespace mw
