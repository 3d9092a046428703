#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/art/PaletteSwap.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"
#include "json/JSONObject.h"
#include "race/ItemData.h"

namespace mw {

class GameObject;
class Sprite;
class Text;
class UIImage;

namespace kennel {
class DragHandler;
}

// One shown item, wherever the game shows one (the kennels' strip, a hound's slots, the
// equipment storage, rewards): its picture on a flat or raised background, equipment and
// pickaxes recoloured by their palettes, the quantity badge, the rarity glow, the padlock of a
// piece equipped within the hour and the placeholders of empty cells. Tapping it tells what the
// item is; its picture can be dragged, and slots and storage cells take dropped pieces.
class ItemIcon : public Component, public PointerClickHandler, public DropHandler {
public:
    enum class ContainerType {
        Unknown = 0,
        EquipmentStorage = 1,
        RunnerEquipment = 2,
        ItemStorage = 3
    };

    // The item of the icon tapped last (even none).
    static std::optional<ItemData> lastSelectedItem;

    // --- scene content
    WeakRef<UIImage> background;
    // The background colours by item type - 1 (flat look and raised look).
    std::vector<Color> flatBG;
    std::vector<Color> outsetBG;
    // Placeholders: 0 the expand-storage sign, 1 to 3 the three equipment slots.
    std::vector<std::string_view> slotIcons;
    WeakRef<UIImage> itemIcon;
    WeakRef<UIImage> rarityBlur;
    WeakRef<GameObject> padlock;
    WeakRef<GameObject> quantityContainer;
    WeakRef<Text> quantityText;
    WeakRef<Text> textOverlay;
    WeakRef<kennel::DragHandler> drag;
    // The palette row recoloured icons start from.
    std::array<Color, PaletteSwap::kPaletteWidth> dynamicColorPalette{};

    int32_t itemIconID = 0;
    std::optional<ItemData> item;
    int32_t quantity = 0;
    bool showFlat = false;
    bool showUses = true;
    bool overrideDrag = false;
    std::function<void(const std::optional<ItemData>&)> alternateOnClick;
    ContainerType containerType = ContainerType::Unknown;

    // The picture of an icon number ("HD/Items/Item-2-Kibble"); empty for numbers without one.
    static std::string_view IconPath(int32_t itemIconID);
    // Makes an icon `size` wide and high under parent.
    static ItemIcon* Build(GameObject& parent, const std::string& name, float size);
    // The icon whose picture is being dragged, or null.
    static ItemIcon* DraggedIcon();

    void Init(const ItemData* item);
    void Init(int32_t itemIconID, int32_t quantity);
    void DisplayIcon();
    void ShowRarity();
    // -1 an empty storage cell, 0 the expand-storage sign, 1 to 3 an equipment slot.
    void ShowSlot(int32_t slot);
    void ShowFlatBG(int32_t backgroundIndex);
    // A reward: the picture alone, a cash amount written over it.
    void ShowIconOnly(const ItemData& item);
    void SetSprite(std::shared_ptr<const Sprite> newIcon);
    // Sets the icon's and the player's item record's quantity; the badge shows it when the item
    // stacks and it is above 1 (or when forced).
    void UpdateQuantity(int32_t quantity, bool forceDisplay);
    void HideQuantity();
    void EnableDrag();
    void DisableDrag();
    void Click();

    void OnPointerClick(const PointerEventData& data) override;
    // A piece from storage dropped on a hound's slot is equipped; a worn one dropped on a
    // storage cell is taken off. Any other drop does nothing.
    void OnDrop(const PointerEventData& data) override;
    void EquipReturn(const JSONObject& reply);

    // What the slot placeholder shows: -1 none, 0 to 3 as ShowSlot; -2 an item.
    int32_t ShownSlot() const { return shownSlot_; }
    bool DragEnabled() const;
    bool PadlockShown() const;

private:
    static void ApplyEquip(const JSONObject& reply, const std::optional<ItemData>& shown);
    int32_t shownSlot_ = -2;
};

}  // namespace mw
