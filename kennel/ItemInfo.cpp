/*
 * Fills an item's card with its icon, name and effects, and keeps the time until it can be moved
 * again up to date. Init stores the item and draws everything once; Update then redraws only the
 * countdown.
 */
#include "kennel/ItemInfo.h"

#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "kennel/ItemIcon.h"

namespace mw {

namespace {

constexpr int32_t kEquipLock = 3600;

void Set(const WeakRef<Text>& ref, const std::string& text) {
    if (Text* t = ref.Get()) {
        t->SetText(text);
    }
}

}  // namespace

void ItemInfo::Init(const ItemData& shown) {
    item = shown;
    if (ItemIcon* icon = itemIcon.Get()) {
        // These must be set before the icon's Init, which reads them to pick the background and
        // dragging.
        icon->showFlat = true;
        icon->overrideDrag = true;
        // The icon may outlive the card, so its handler holds a weak reference.
        WeakRef<ItemInfo> self(this);
        icon->alternateOnClick = [self](const std::optional<ItemData>& tapped) {
            if (ItemInfo* info = self.Get()) {
                info->OnClick(tapped);
            }
        };
        icon->Init(&shown);
        icon->DisableDrag();
    }
    // Only equipment has a made-up name.
    const std::string name = item->itemType == 3 ? item->GetItemProcName() : item->itemName;
    Set(itemName, "<b>" + name + "</b>" + item->GetReqIcon());
    Set(itemEffects, item->GetEffects(", "));
    ShowUnequipTime();
    Owner().SetActive(true);
}

void ItemInfo::OnClick(const std::optional<ItemData>&) {}

void ItemInfo::ShowUnequipTime() {
    if (!unequipTime.Get() || !item) {
        return;
    }
    const int32_t now = Utils::GetSyncTime();
    shownAt_ = now;
    if (now - kEquipLock < item->lastEquip) {
        // With lastEquip at 10000 and now at 12000, 1600 seconds remain.
        Set(unequipTime, Utils::TimeUntilShort(item->lastEquip - now + kEquipLock));
    } else {
        Set(unequipTime, "");
    }
}

void ItemInfo::Update() {
    // Redraws when the clock value changes, not on every frame.
    if (item && item->lastEquip != 0 && Utils::GetSyncTime() != shownAt_) {
        ShowUnequipTime();
    }
}

}  // namespace mw
