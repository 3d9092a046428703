/*
 * Recycles a stored piece of equipment that is dropped on the bin. OnDrop checks where the piece
 * came from, notes its id in the static binItemID and asks for consent; DestroyItem then sends
 * that id to the server, and DestroyReturn brings the player's data and the open panels up to
 * date. Local data changes only after the server reports success.
 */
#include "kennel/Bin.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "kennel/EquipmentPanel.h"
#include "kennel/ItemIcon.h"
#include "kennel/Kennels.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

int32_t Bin::binItemID = 0;

void Bin::OnDrop(const PointerEventData&) {
    ItemIcon* source = ItemIcon::DraggedIcon();
    if (!source || !source->item) {
        return;
    }
    if (source->containerType == ItemIcon::ContainerType::RunnerEquipment) {
        GameMessage::AddMessage("You cannot recycle equipped items.", "Recycling", "", "OK",
                                nullptr, "", nullptr);
        return;
    }
    if (source->containerType != ItemIcon::ContainerType::EquipmentStorage) {
        return;
    }
    ItemData piece = *source->item;
    binItemID = piece.itemID;
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayTap();
    }
    // The dialog can outlast the bin, so the callback holds a weak reference and does nothing once
    // the bin is gone.
    WeakRef<Bin> self(this);
    GameMessage::AddConfirmMessage(
        "Recycling " + piece.GetItemProcName() + " will give you " + std::to_string(piece.rarity) +
            " crafting material.\n\nDo you want to recycle this? (The equipment will be gone "
            "forever!)",
        "Recycling", "",
        [self] {
            if (Bin* bin = self.Get()) {
                bin->DestroyItem();
            }
        },
        nullptr);
}

void Bin::DestroyItem() {
    if (GameManager* gm = GameManager::instance) {
        gm->RequestAPI("destroyItem.php?id=" + std::to_string(binItemID), &Bin::DestroyReturn, {},
                       true, std::nullopt, false);
    }
}

void Bin::DestroyReturn(const JSONObject& reply) {
    if (!json::Has(reply, "success")) {
        return;
    }
    // The amount comes from the reply, not from the rarity quoted in the dialog: a success value
    // of 3 adds 3.
    const int32_t gained = json::GetInt(reply, "success");
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(SoundEffectPlayer::kClank);
    }
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player) {
        return;
    }
    Player& player = *gm->player;
    player.DestroyEquipment(binItemID);
    if (!player.AdjustItemQuantity(EquipmentPanel::kCraftingMaterials, gained)) {
        player.items.push_back(ItemData::Create(EquipmentPanel::kCraftingMaterials, gained, 0));
    }
    // The views are refreshed last, so that they show the player's data in its new state.
    if (Kennels::current) {
        Kennels::current->AddItems();
    }
    if (EquipmentPanel* panel = EquipmentPanel::current) {
        panel->ShowItems();
    }
}

}  // namespace mw
