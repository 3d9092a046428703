#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "race/ItemData.h"

namespace mw {

class CountdownText;
class GameObject;
class ItemIcon;
class RunnerData;
class RunnerPortrait;
class Text;
class UIImage;

// The full profile of one of the player's hounds, opened from its kennel: big portrait, name
// and grade, bars, the six racing stats with their item bonuses, record, equipment slots, the
// training countdown and the hound's actions.
class RunnerDetail : public Component {
public:
    struct StatRow {
        WeakRef<UIImage> base;
        WeakRef<UIImage> bonus;
        WeakRef<Text> number;
    };

    static RunnerDetail* current;
    static GameObject* gameObject;

    // --- scene content
    WeakRef<Text> runnerName;
    WeakRef<Text> age;
    WeakRef<Text> raceStats;
    WeakRef<Text> prizeMoney;
    WeakRef<Text> weight;
    WeakRef<Text> breeder;
    WeakRef<Text> lastFive;
    WeakRef<RunnerPortrait> portrait;
    WeakRef<UIImage> healthSlider;
    WeakRef<UIImage> happySlider;
    WeakRef<UIImage> happySliderBonus;
    WeakRef<UIImage> fatigueSlider;
    WeakRef<CountdownText> trainingTimer;
    WeakRef<GameObject> extendedStatsPanel;
    std::array<StatRow, 6> statRows;
    WeakRef<GameObject> noExtendedStatsPanel;
    WeakRef<GameObject> dnaButton;
    WeakRef<GameObject> panel;
    WeakRef<GameObject> equipedItemsContainer;
    std::function<ItemIcon*(GameObject& container)> equipmentPrefab;

    std::shared_ptr<RunnerData> runner;
    int32_t trainingCount = 0;
    bool reopenKennelsOnClose = false;
    int32_t trainingType = 0;
    std::vector<ItemData> equipment;

    void Init(std::shared_ptr<RunnerData> hound);
    void Refresh();
    void UpdateStats();
    void ResetSliders();
    void ShowEquipment();
    void ClickItem(const ItemData* item);
    void ShowDNA();
    void GoToShop();
    void Rename();
    // The private races offered to this hound.
    void Race();
    void TrainPrompt();
    void TrainStrength();
    void TrainEndurance();
    void StartTrainingReturn(const JSONObject& reply);
    void Stud();
    void StudDogOut();
    void StudDogOutReturn(const JSONObject& reply);
    void SetFreeDog();
    void SetFreeDogConfirmed();
    void SetDogFreeReturn(const JSONObject& reply);
    static void ShowStatInfo(int32_t statIndex);
    void Close(bool silent);

    bool Showing() const;
    // The target each stat row's base and bonus bars are moving to, and its number.
    struct RowState {
        float base = 0.0f;
        float bonus = 0.0f;
        std::string number;
    };
    std::array<RowState, 6> RowTargets() const { return targets_; }
    const std::vector<WeakRef<ItemIcon>>& Slots() const { return slots_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartTraining();
    std::array<RowState, 6> targets_{};
    std::vector<WeakRef<ItemIcon>> slots_;
};

}  // namespace mw
