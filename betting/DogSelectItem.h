#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;
class RaceData;
class RunnerData;
class RunnerRaceData;
class Text;
class UIImage;

// A hound of the race card: its box, name, owner, weight and odds, and for a computer-run hound
// its form worked out from the cached races; a player's hound shows a button to its profile.
// Each view is optional: the row fills what its template has.
class DogSelectItem : public Component {
public:
    WeakRef<Text> barrierNo;
    WeakRef<UIImage> blanket;
    WeakRef<Text> dogName;
    WeakRef<Text> ownerName;
    WeakRef<Text> odds;
    WeakRef<Text> weight;
    WeakRef<Text> extendedStats1;
    WeakRef<Text> extendedStats2;
    WeakRef<GameObject> btnViewForm;
    std::shared_ptr<RunnerRaceData> runner;
    int box = 0;

    // Fills the row from the box's entry.
    void Show(std::shared_ptr<RunnerRaceData> entry);
    // A player's hound opens its profile; a computer-run hound flips the row's selection.
    void ClickHound();
    // The odds line for a bet type: "Place", "Show", anything else the win odds.
    void ShowOdds(std::string_view betType);
    // The row's selection, when it has one.
    virtual void Toggle() {}

    struct Form {
        std::string stats1;  // "Last 5: ...\nDist: ..."
        std::string stats2;  // "Dry: ...\nWet: ..."
    };
    // The hound's form over the cached races before `currentRaceID`, walking back while the
    // cache has each race; distances within 50 m of the reference race count as its distance.
    static Form CalculateExtendedStats(const std::shared_ptr<RunnerData>& hound,
                                       const RaceData& reference, int64_t currentRaceID);
    // For this row's hound against the race on the betting panel.
    Form CalculateExtendedStats(const std::shared_ptr<RunnerData>& hound) const;
};

}  // namespace mw
