#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/input/PointerHandlers.h"
#include "race/ItemData.h"

namespace mw {

class GameObject;
class ItemDragHandler;
class Text;
class UIImage;

// One shown item: its picture on a flat or raised background, the quantity badge, the rarity
// glow of equipment and the placeholders of empty slots. Tapping it tells what the item is;
// its picture can be dragged onto a hound.
class ItemIcon : public Component, public PointerClickHandler {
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
    WeakRef<UIImage> itemIcon;
    WeakRef<UIImage> rarityBlur;
    WeakRef<GameObject> quantityContainer;
    WeakRef<Text> quantityText;
    WeakRef<ItemDragHandler> drag;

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

    void Init(const ItemData* item);
    void Init(int32_t itemIconID, int32_t quantity);
    void DisplayIcon();
    void ShowRarity();
    // -1 an empty storage cell, 0 the expand-storage sign, 1 to 3 an equipment slot.
    void ShowSlot(int32_t slot);
    void ShowFlatBG(int32_t backgroundIndex);
    // Sets the icon's and the player's item record's quantity; the badge shows it when the item
    // stacks and it is above 1 (or when forced).
    void UpdateQuantity(int32_t quantity, bool forceDisplay);
    void HideQuantity();
    void EnableDrag();
    void DisableDrag();
    void Click();

    void OnPointerClick(const PointerEventData& data) override;

    // What the slot placeholder shows: -1 none, 0 to 3 as ShowSlot.
    int32_t ShownSlot() const { return shownSlot_; }
    bool DragEnabled() const;

private:
    int32_t shownSlot_ = -2;
};

}  // namespace mw
