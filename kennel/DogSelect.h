#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;
class RunnerData;
class RunnerPortrait;
class Text;
class UIImage;

// A hound card: name and grade, portrait, blanket, bars and whatever else its template has.
// Used in the hound selection list and inside its confirmation box.
class DogSelect : public Component {
public:
    std::shared_ptr<RunnerData> runner;
    WeakRef<Text> runnerName;
    WeakRef<Text> weight;
    WeakRef<Text> age;
    WeakRef<Text> ownerName;
    WeakRef<Text> statsRaces;
    WeakRef<Text> statsPrizeMoney;
    WeakRef<RunnerPortrait> portrait;
    WeakRef<UIImage> happySlider;
    WeakRef<UIImage> fatigueSlider;
    WeakRef<UIImage> blanket;
    WeakRef<Text> blanketNumber;
    // The stats panel: rows of strength, endurance, focus, reflexes, recovery, trainability
    // (as many as the template has); only the first two write a number.
    struct StatRow {
        WeakRef<GameObject> row;
        WeakRef<Text> number;
        WeakRef<UIImage> base;
        WeakRef<UIImage> bonus;
    };
    WeakRef<GameObject> extendedStatsPanel;
    WeakRef<GameObject> noExtendedStatsPanel;
    std::vector<StatRow> statRows;
    int32_t index = 0;
    int32_t blanketNo = 1;
    bool showGender = false;
    bool showRecoveryTraining = false;
    std::function<void(std::shared_ptr<RunnerData>)> callback;

    void Populate();
    void UpdateBars();
    void ResetSliders();
    void OnClick();
    // The parents' short profiles, and the shop (closing what covers it).
    void ClickSire();
    void ClickDam();
    void VisitShop();

    // "Puppy", "1 Day Old", "n Days Old"; empty before birth.
    static std::string AgeText(int32_t age);

protected:
    void Start() override;

private:
    void ShowStats();
};

}  // namespace mw
