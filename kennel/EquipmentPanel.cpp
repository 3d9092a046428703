/*
 * Runs the equipment panel: storage cells, worn slots, crafting and the buying of storage. Init
 * opens it over the hound's profile and Close brings the profile back. ShowItems redraws from the
 * player's equipment and the current RunnerDetail, throwing away the old icons and making new ones
 * through MakeCell. Server replies change the shared Player or Kennels data first, and the display
 * is then refreshed from it.
 */
#include "kennel/EquipmentPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "kennel/CraftingResult.h"
#include "kennel/DragHandler.h"
#include "kennel/ItemIcon.h"
#include "kennel/ItemInfo.h"
#include "kennel/KennelRoutes.h"
#include "kennel/Kennels.h"
#include "kennel/RunnerDetail.h"
#include "kennel/RunnerPortrait.h"
#include "race/RunnerData.h"

namespace mw {

EquipmentPanel* EquipmentPanel::current = nullptr;

namespace {

// Null until there is a game manager with a player, so callers check the result.
Player* ThePlayer() {
    GameManager* gm = GameManager::instance;
    return gm ? gm->player.get() : nullptr;
}

void PlaySound(std::string_view clip) {
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(clip);
    }
}

}  // namespace

void EquipmentPanel::Awake() {
    current = this;
}

void EquipmentPanel::OnDestroy() {
    // Cleared only when it still points here, so a panel that has since taken over stays current.
    if (current == this) {
        current = nullptr;
    }
}

bool EquipmentPanel::Showing() const {
    return Owner().ActiveSelf();
}

int32_t EquipmentPanel::StorageSize() {
    // Without kennels the capacity reads as 0, which gives no storage cells.
    return Kennels::current ? Kennels::current->storageSize : 0;
}

void EquipmentPanel::Init() {
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayTap();
    }
    Init(nullptr);
}

// Clears what an earlier visit may have left open, namely the info box, crafting result and type
// prompt, before the items are drawn and the panel is raised above its siblings.
void EquipmentPanel::Init(const ItemData* item) {
    if (ItemInfo* info = itemInfo.Get()) {
        if (item) {
            info->Init(*item);
        } else {
            info->Owner().SetActive(false);
        }
    }
    if (CraftingResult* popup = craftingResultPopup.Get()) {
        popup->Owner().SetActive(false);
    }
    HideEquipTypePrompt();
    RunnerDetail* detail = RunnerDetail::current;
    if (RunnerPortrait* picture = portrait.Get(); picture && detail && detail->runner) {
        picture->Init(detail->runner, false, true);
    }
    ShowItems();
    Owner().SetActive(true);
    Owner().SetAsLastSibling();
    // The panel covers the profile whole: the profile need not be drawn under it.
    CoverProfile(true);
}

void EquipmentPanel::CoverProfile(bool covered) {
    RunnerDetail* detail = RunnerDetail::current;
    if (GameObject* profile = detail ? detail->panel.Get() : nullptr) {
        profile->SetActive(!covered);
    }
}

void EquipmentPanel::ShowItems() {
    UpdateCraftingMaterials();
    ShowStorage();
    ShowEquipment();
}

void EquipmentPanel::UpdateCraftingMaterials() {
    ItemIcon* icon = craftingMaterials.Get();
    if (!icon) {
        return;
    }
    Player* player = ThePlayer();
    const ItemData* owned = player ? player->GetItem(kCraftingMaterials) : nullptr;
    // A player without any materials has no entry, so an empty one is made to let the icon still
    // show the kind with a count of zero.
    const ItemData none = ItemData::Create(kCraftingMaterials, 0, 0);
    icon->Init(owned ? owned : &none);
    icon->DisableDrag();
    icon->UpdateQuantity(icon->quantity, true);
}

// Returns null when there is no factory or it makes nothing; callers then stop adding cells. The
// icon's picture is set to be carried on dragLayer, above the panel.
ItemIcon* EquipmentPanel::MakeCell(GameObject& container, int index, const std::string& name) {
    ItemIcon* icon = equipmentPrefab ? equipmentPrefab(container, index) : nullptr;
    if (!icon) {
        return nullptr;
    }
    icon->Owner().SetName(name);
    icon->showFlat = true;
    if (kennel::DragHandler* handler = icon->drag.Get()) {
        handler->dragParent = dragLayer;
    }
    return icon;
}

// Rebuilds the storage grid in three stages: a cell for each piece up to the capacity, empty cells
// for the rest, then the expand cell while more can be bought.
void EquipmentPanel::ShowStorage() {
    Player* player = ThePlayer();
    storage.clear();
    if (player) {
        player->SortEquipment();
        // A copy taken after sorting, so the cells follow the sorted order. The header counts this
        // copy and is therefore updated after it.
        storage = player->equipment;
    }
    UpdateHeader();
    for (const auto& ref : cells_) {
        if (ItemIcon* icon = ref.Get()) {
            icon->Owner().Destroy();
        }
    }
    // Emptied before the new cells are made, because its size serves as the index of the next
    // cell.
    cells_.clear();
    GameObject* container = storageContainer.Get();
    if (!container) {
        return;
    }
    const int32_t size = StorageSize();
    WeakRef<EquipmentPanel> self(this);
    // Wraps a method as a tap handler: an empty cell's missing item becomes null, and a tap after
    // the panel has gone does nothing.
    auto tapWith = [self](void (EquipmentPanel::*action)(const ItemData*)) {
        return [self, action](const std::optional<ItemData>& item) {
            if (EquipmentPanel* p = self.Get()) {
                (p->*action)(item ? &*item : nullptr);
            }
        };
    };
    for (const ItemData& piece : storage) {
        // Pieces beyond the capacity get no cell, though the header still counts them: 12 pieces
        // with room for 10 read 12/10.
        if (static_cast<int32_t>(cells_.size()) >= size) {
            break;
        }
        const int index = static_cast<int>(cells_.size());
        ItemIcon* icon = MakeCell(*container, index, "Cell" + std::to_string(index));
        if (!icon) {
            break;
        }
        icon->containerType = ItemIcon::ContainerType::EquipmentStorage;
        icon->alternateOnClick = tapWith(&EquipmentPanel::ClickItem);
        if (piece.runnerID != 0) {
            // A worn piece keeps its place in storage as the silhouette of its slot.
            icon->Init(nullptr);
            icon->ShowSlot(piece.slot);
        } else {
            icon->Init(&piece);
            icon->EnableDrag();
        }
        cells_.push_back(icon);
    }
    // With a capacity of 8 and 3 pieces, this adds the cells 3 to 7.
    while (static_cast<int32_t>(cells_.size()) < size) {
        const int index = static_cast<int>(cells_.size());
        ItemIcon* icon = MakeCell(*container, index, "Cell" + std::to_string(index));
        if (!icon) {
            break;
        }
        icon->containerType = ItemIcon::ContainerType::EquipmentStorage;
        icon->alternateOnClick = tapWith(&EquipmentPanel::ClickEmpty);
        icon->Init(nullptr);
        icon->ShowSlot(-1);
        cells_.push_back(icon);
    }
    int shown = static_cast<int>(cells_.size());
    // The expand cell disappears once the capacity reaches kMaxStorage. It counts towards the
    // layout: 8 cells and the expand cell pass 9 to layoutStorage.
    if (size < kMaxStorage) {
        ItemIcon* icon = MakeCell(*container, shown, "Expand");
        if (icon) {
            icon->containerType = ItemIcon::ContainerType::EquipmentStorage;
            icon->alternateOnClick = tapWith(&EquipmentPanel::ExpandStorage);
            icon->Init(nullptr);
            icon->ShowSlot(0);
            cells_.push_back(icon);
            ++shown;
        }
    }
    if (layoutStorage) {
        layoutStorage(shown);
    }
}

void EquipmentPanel::UpdateHeader() {
    if (Text* t = header.Get()) {
        t->SetText("STORAGE " + std::to_string(storage.size()) + "/" +
                   std::to_string(StorageSize()));
    }
}

// Draws the three worn slots from the profile's equipment; without an open profile all three are
// empty.
void EquipmentPanel::ShowEquipment() {
    RunnerDetail* detail = RunnerDetail::current;
    equipped = detail ? detail->equipment : std::vector<ItemData>{};
    // Ordered by slot so that a single index can walk along with the loop. Pieces in slots 1 and 3
    // fill the first cell, leave index at the second piece while slot 2 is drawn empty, then fill
    // the third. This counts on slots starting at 1 with one piece in each.
    std::stable_sort(equipped.begin(), equipped.end(),
                     [](const ItemData& a, const ItemData& b) { return a.slot < b.slot; });
    for (const auto& ref : slots_) {
        if (ItemIcon* icon = ref.Get()) {
            icon->Owner().Destroy();
        }
    }
    slots_.clear();
    if (GameObject* container = equippedPanel.Get()) {
        WeakRef<EquipmentPanel> self(this);
        size_t index = 0;
        for (int32_t slot = 1; slot <= 3; ++slot) {
            ItemIcon* icon = MakeCell(*container, slot - 1, "Slot" + std::to_string(slot));
            if (!icon) {
                break;
            }
            icon->containerType = ItemIcon::ContainerType::RunnerEquipment;
            if (index < equipped.size() && equipped[index].slot == slot) {
                icon->alternateOnClick = [self](const std::optional<ItemData>& item) {
                    if (EquipmentPanel* p = self.Get()) {
                        p->ClickItem(item ? &*item : nullptr);
                    }
                };
                icon->Init(&equipped[index]);
                icon->EnableDrag();
                ++index;
            } else {
                // A tap on an empty slot is taken and does nothing.
                icon->alternateOnClick = [](const std::optional<ItemData>&) {};
                icon->Init(nullptr);
                icon->ShowSlot(slot);
            }
            slots_.push_back(icon);
        }
    }
    if (detail && detail->runner) {
        // The bonuses are worked out anew before the profile redraws its stats, so these follow
        // the equipment now worn.
        detail->runner->GetAllItemBonuses();
        detail->UpdateStats();
    }
}

void EquipmentPanel::ClickItem(const ItemData* item) {
    if (!item) {
        return;
    }
    if (ItemInfo* info = itemInfo.Get()) {
        info->Init(*item);
    }
}

void EquipmentPanel::ClickEmpty(const ItemData*) {}

void EquipmentPanel::ExpandStorage(const ItemData*) {
    const int32_t size = StorageSize();
    WeakRef<EquipmentPanel> self(this);
    auto call = [self](void (EquipmentPanel::*action)()) {
        return [self, action] {
            if (EquipmentPanel* p = self.Get()) {
                (p->*action)();
            }
        };
    };
    // The current size is the index of the next price: with 4 places the cost is storageCosts[4].
    // Past the end of the table there is no money price, so only the token offer remains.
    if (size >= 0 && size < static_cast<int32_t>(ItemData::storageCosts.size())) {
        GameMessage::AddMessage(
            "Expand your equipment storage for $" +
                Utils::NiceNumber(ItemData::storageCosts[static_cast<size_t>(size)]) + "?",
            "Storage", "", "Pay with <sprite=0>", call(&EquipmentPanel::ExpandStorageConfirm),
            "Use 5 <sprite=1>", call(&EquipmentPanel::ExpandStorageConfirmToken));
        GameMessage::ShowCloseButton();
        return;
    }
    GameMessage::AddConfirmMessage("Expand your equipment storage for 5<sprite=1>?", "Storage", "",
                                   call(&EquipmentPanel::ExpandStorageConfirmToken), nullptr);
}

// Both ways of paying share this request and its reply handler; they differ only in the address.
void EquipmentPanel::BuyStorage(const std::string& script) {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    gm->RequestAPI(
        Owner(), script, [this](const JSONObject& reply) { ExpandStorageReturn(reply); }, {}, true,
        std::nullopt, false);
}

void EquipmentPanel::ExpandStorageConfirm() {
    BuyStorage("buyStorage.php");
}

void EquipmentPanel::ExpandStorageConfirmToken() {
    BuyStorage("buyStorage.php?tokens=1");
}

// A reply without success changes nothing. The new capacity is the number the server sends, not
// the old one plus one, and the grid is redrawn only when that number is there.
void EquipmentPanel::ExpandStorageReturn(const JSONObject& reply) {
    if (!json::Has(reply, "success")) {
        return;
    }
    KennelRoutes::Analytics("EquipmentExpand");
    if (json::Has(reply, "storage") && Kennels::current) {
        Kennels::current->storageSize = json::GetInt(reply, "storage");
        ShowStorage();
    }
}

// The prompt and the tools take turns: showing one hides the other, and HideEquipTypePrompt swaps
// them back.
void EquipmentPanel::ShowEquipTypePrompt() {
    if (GameObject* prompt = equipTypePrompt.Get()) {
        prompt->SetActive(true);
    }
    if (GameObject* covered = tools.Get()) {
        covered->SetActive(false);
    }
}

void EquipmentPanel::HideEquipTypePrompt() {
    if (GameObject* prompt = equipTypePrompt.Get()) {
        prompt->SetActive(false);
    }
    if (GameObject* covered = tools.Get()) {
        covered->SetActive(true);
    }
}

// The type chosen in the prompt goes to the server as the slot; nothing is added or paid for here
// until the reply comes.
void EquipmentPanel::CraftEquipment(int32_t type) {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    gm->RequestAPI(
        Owner(), "craftItem.php?slot=" + std::to_string(type),
        [this](const JSONObject& reply) { CraftItemReturned(reply); }, {}, true, std::nullopt,
        false);
}

void EquipmentPanel::CraftItemReturned(const JSONObject& reply) {
    // The prompt goes away whatever the reply says, so a failed craft also returns to the tools.
    HideEquipTypePrompt();
    Player* player = ThePlayer();
    if (!json::Has(reply, "success") || !player) {
        return;
    }
    const int32_t id = json::GetInt(reply, "ie");
    const int32_t seed = json::GetInt(reply, "s");
    const int32_t slot = json::GetInt(reply, "slot");
    // A piece is a slot of the three, a rarity of the five and an id: anything else is no piece
    // this game could show, and the next kennels reply brings the truth.
    if (id <= 0 || slot < 1 || slot > 3 || seed < kSeedRange || seed >= 6 * kSeedRange) {
        Utils::LogWarning("craftItem.php: a reply without a piece");
        return;
    }
    const ItemData piece = ItemData::CreateEquipment(id, seed, slot, 0, 0);
    player->equipment.push_back(piece);
    // The cost is taken from the local count, so the materials icon refreshed below already shows
    // what is left.
    player->AdjustItemQuantity(kCraftingMaterials, -kCraftCost);
    if (Kennels::current) {
        Kennels::current->AddItems();
    }
    UpdateCraftingMaterials();
    if (CraftingResult* popup = craftingResultPopup.Get()) {
        popup->Init(piece);
    }
}

// Undoes Init: the panel is hidden and the profile it covered is shown again. With silent set,
// only the sound is left out.
void EquipmentPanel::Close(bool silent) {
    if (!silent) {
        PlaySound(closeSound);
    }
    HideEquipTypePrompt();
    Owner().SetActive(false);
    CoverProfile(false);
}

}  // namespace mw
