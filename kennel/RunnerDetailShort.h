#pragma once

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

class GameObject;
class ItemIcon;
class RunnerData;
class RunnerPortrait;
class Text;

// The read-only profile of any hound, opened by its id from links, results and profiles:
// portrait, record, public form, the equipment rebuilt from its seeds, and for a friend's
// hound a Buddy Bites treat dragged onto it.
class RunnerDetailShort : public Component {
public:
    static constexpr const char* kNoStats = "NO PUBLIC\nRACE STATS";

    static RunnerDetailShort* current;
    static GameObject* gameObject;

    // --- scene content
    WeakRef<Text> runnerName;
    WeakRef<Text> age;
    WeakRef<Text> raceStats;
    WeakRef<Text> raceStatsExt;
    WeakRef<Text> prizeMoney;
    WeakRef<Text> weight;
    WeakRef<Text> owner;
    WeakRef<Text> lastFive;
    WeakRef<Text> status;
    WeakRef<RunnerPortrait> portrait;
    WeakRef<GameObject> dnaButton;
    WeakRef<GameObject> panel;
    WeakRef<GameObject> equipedItemsContainer;
    std::function<ItemIcon*(GameObject& container)> equipmentPrefab;
    WeakRef<GameObject> myFriendInventory;
    WeakRef<ItemIcon> buddyBitesIcon;
    WeakRef<Text> treatTipText;
    WeakRef<GameObject> heartShower;
    WeakRef<GameObject> goodDoggoAdded;

    std::shared_ptr<RunnerData> runner;

    void Init(int64_t runnerID);
    void Populate(const JSONObject& reply);
    void Init(std::shared_ptr<RunnerData> hound);
    void ShowEquipment();
    void ShowMyInventory();
    void GiveBuddyBite();
    void GiveBuddyBiteReturn(const JSONObject& reply);
    void ClickItem(const ItemData& item);
    void ClickUser();
    static void ClickStatsHelp();
    void ShowDNA();
    void Close(bool silent);

    bool Showing() const;
    const std::vector<WeakRef<ItemIcon>>& Slots() const { return slots_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<WeakRef<ItemIcon>> slots_;
};

}  // namespace mw
