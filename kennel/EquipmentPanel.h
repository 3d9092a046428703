#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "race/ItemData.h"
#include "ui/BackClosable.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

class CraftingResult;
class GameObject;
class ItemIcon;
class ItemInfo;
class RunnerPortrait;
class Text;

// A hound's equipment over its full profile: its three slots beside its picture, the storage
// grid (worn pieces as silhouettes, empty cells, the cell that buys one more), the Crafting
// Materials, the craft button with its chooser, the recycling bin and the information card of
// the piece tapped last. Pieces are dragged between storage and slots, and into the bin. Every
// change is shown only after the server's success, redrawn from the player's records.
class EquipmentPanel : public Component, public BackClosable {
public:
    static constexpr int32_t kCraftingMaterials = 14;
    static constexpr int32_t kCraftCost = 10;
    static constexpr int32_t kMaxStorage = 50;
    // A crafted seed is rarity * kSeedRange + the generator's seed.
    static constexpr int32_t kSeedRange = 100'000'000;

    static EquipmentPanel* current;

    // --- scene content
    // Makes one storage cell or slot under a container, laid out by its index there.
    std::function<ItemIcon*(GameObject& container, int index)> equipmentPrefab;
    WeakRef<GameObject> storageContainer;
    std::string_view closeSound = SoundEffectPlayer::kClose;
    WeakRef<GameObject> equipTypePrompt;
    // The materials, craft button and bin, which the chooser takes the place of.
    WeakRef<GameObject> tools;
    WeakRef<GameObject> equippedPanel;
    WeakRef<ItemInfo> itemInfo;
    WeakRef<ItemIcon> craftingMaterials;
    WeakRef<CraftingResult> craftingResultPopup;
    WeakRef<Text> header;
    WeakRef<RunnerPortrait> portrait;
    // Where a dragged icon is carried, above everything in the panel.
    WeakRef<GameObject> dragLayer;
    // Resizes the storage grid's content to `cells` cells.
    std::function<void(int cells)> layoutStorage;

    // The pieces shown in storage and the hound's worn ones.
    std::vector<ItemData> storage;
    std::vector<ItemData> equipped;

    void Init(const ItemData* item);
    // The tap sound, then Init(nullptr).
    void Init();
    void ShowItems();
    void UpdateCraftingMaterials();
    void ShowStorage();
    void UpdateHeader();
    void ShowEquipment();
    void ClickItem(const ItemData* item);
    void ClickEmpty(const ItemData* item);
    void ExpandStorage(const ItemData* item);
    void ExpandStorageConfirm();
    void ExpandStorageConfirmToken();
    void ExpandStorageReturn(const JSONObject& reply);
    void ShowEquipTypePrompt();
    void HideEquipTypePrompt();
    void CraftEquipment(int32_t type);
    void CraftItemReturned(const JSONObject& reply);
    // Silent: without the close sound (closed with the profile).
    void Close(bool silent = false);

    // The back key closes it as its close button would.
    void CloseFromBack() override { Close(); }

    bool Showing() const;
    static int32_t StorageSize();
    const std::vector<WeakRef<ItemIcon>>& StorageCells() const { return cells_; }
    const std::vector<WeakRef<ItemIcon>>& SlotCells() const { return slots_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ItemIcon* MakeCell(GameObject& container, int index, const std::string& name);
    void BuyStorage(const std::string& script);
    void CoverProfile(bool covered);

    std::vector<WeakRef<ItemIcon>> cells_;
    std::vector<WeakRef<ItemIcon>> slots_;
};

}  // namespace mw
