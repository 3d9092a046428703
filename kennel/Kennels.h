#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"

namespace mw {

class GameObject;
class ItemData;
class ItemIcon;
class KennelListItem;
class RunnerData;
class ScrollView;

// The player's yard: one kennel per hound in a row that scrolls sideways, the empty kennels
// the player owns, the slot that offers one more, and the inventory strip below. Items are
// given by dragging them onto a kennel. The same reply loads the player's hounds, items and
// equipment, also silently when the race screen starts.
class Kennels : public Component {
public:
    static constexpr float kKennelStep = 330.0f;
    static constexpr float kKennelX = 10.0f;
    static constexpr int32_t kMaxKennels = 5;
    static constexpr float kIconSize = 130.0f;
    static constexpr float kIconStep = 150.0f;
    static constexpr float kIconX = 12.0f;
    // The seven feeding and playing sounds, by itemFX index.
    static constexpr const char* kItemFX[7] = {"feedKibble", "feedChow", "feedTreat",
                                               "playLead",   "playBall", "playFrisbee",
                                               "playQuillon"};

    static Kennels* current;
    static GameObject* go;

    // --- scene content
    std::function<KennelListItem*(GameObject& list)> listItem;
    std::function<ItemIcon*(GameObject& strip)> itemsListItem;
    WeakRef<GameObject> listContainer;  // holds the rows and the "Grass" child
    WeakRef<ScrollView> scrollView;
    WeakRef<GameObject> itemsList;
    WeakRef<ScrollView> itemsScroll;
    WeakRef<GameObject> panel;
    WeakRef<GameObject> dragLayer;  // where a dragged item is carried

    int32_t tempItemID = 0;
    int32_t kennelSize = 0;
    int32_t storageSize = 0;
    WeakRef<KennelListItem> currentKennel;

    void Init();
    void PopulateSilent(const JSONObject& result);
    void Populate(const JSONObject& result, bool silent = false);
    void Close(bool silent);
    void ClearLists();
    void RefreshKennels();
    void AddItems();
    void BuyKennel();
    void BuyKennelConfirmed();
    void BuyKennelConfirm(const JSONObject& reply);
    void GiveItem(const ItemData& item, const std::shared_ptr<RunnerData>& runner);
    static bool CheckFeed(const RunnerData& runner);
    static bool CheckPlay(const RunnerData& runner);
    void GiveItemResult(const JSONObject& reply);
    ItemIcon* FindItemIcon(int64_t itemUserID) const;
    ItemIcon* FindItemIconFromType(int32_t itemID) const;
    KennelListItem* FindKennel(int64_t runnerID) const;
    void ViewKennelDog(KennelListItem& kennel);
    void GoToShop();

    bool Showing() const;
    const std::vector<WeakRef<KennelListItem>>& Rows() const { return rows_; }
    const std::vector<WeakRef<ItemIcon>>& Icons() const { return icons_; }
    // The sound a given item plays, or null.
    static const char* ItemSound(int32_t itemID);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    KennelListItem* AddRow(int32_t i);
    // Only the kennels in the yard's window are drawn; the rest wait switched off.
    void ShowRowsInView();
    static void ShowIfInView(GameObject& o, float step, float from, float width);
    void FitContainer(int32_t rows);

    std::vector<WeakRef<KennelListItem>> rows_;
    std::vector<WeakRef<ItemIcon>> icons_;
    float shownFrom_ = -1.0f;
    float shownWidth_ = -1.0f;
    float shownStripFrom_ = -1.0f;
};

}  // namespace mw
