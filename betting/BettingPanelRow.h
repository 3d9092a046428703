#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;
class RunnerRaceData;
class Text;
class Toggle;
class UIImage;

// One hound of the race card: a tickable row with its box, name and odds (and, in the
// detailed form, its owner and record). Row n is box n.
class BettingPanelRow : public Component {
public:
    WeakRef<Toggle> tick;
    WeakRef<Text> boxText;
    WeakRef<UIImage> blanket;
    WeakRef<Text> nameText;
    WeakRef<Text> oddsText;
    WeakRef<Text> formText;  // detailed rows only
    std::shared_ptr<RunnerRaceData> runner;
    int box = 0;

    // Fills the row from the runner's entry.
    void Show(std::shared_ptr<RunnerRaceData> entry);
    // The odds line for the selected type.
    void ShowOdds(std::string_view selector);
    bool IsTicked() const;
    void SetTicked(bool on);

    // The detailed form line: owner, starts and places, wet and dry record.
    static std::string FormLine(const RunnerRaceData& entry);
};

}  // namespace mw
