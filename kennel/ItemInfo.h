#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "race/ItemData.h"

namespace mw {

class ItemIcon;
class Text;

// The information card of one item: its icon, its name with the requirement sign, its effects
// and, for a piece equipped within the hour, how long until it can be moved again.
class ItemInfo : public Component {
public:
    // --- scene content
    WeakRef<ItemIcon> itemIcon;
    WeakRef<Text> itemName;
    WeakRef<Text> itemEffects;
    WeakRef<Text> unequipTime;  // optional

    std::optional<ItemData> item;

    void Init(const ItemData& item);
    // The card's icon does nothing when tapped.
    void OnClick(const std::optional<ItemData>& item);

protected:
    // The unequip countdown moves on while the card shows.
    void Update() override;

private:
    void ShowUnequipTime();
    int32_t shownAt_ = 0;
};

}  // namespace mw
