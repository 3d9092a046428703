/*
 * Adds the equipment panel and the crafting reveal to the composition's table of panels. Both open
 * on a piece the player owns, found by the id in the screen arguments. The handlers use the
 * panel's current pointer unchecked, because GameComposition calls them only after finding that
 * the panel is in the scene.
 */
#include "app/GameComposition.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "kennel/CraftingResult.h"
#include "kennel/EquipmentPanel.h"

namespace mw {

namespace {

// Id 0 stands for no piece. The result points into the player's own equipment list, so it is good
// only until that list changes.
const ItemData* OwnPiece(int64_t itemID) {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player || itemID == 0) {
        return nullptr;
    }
    for (const ItemData& own : gm->player->equipment) {
        if (own.itemID == itemID) {
            return &own;
        }
    }
    return nullptr;
}

}  // namespace

void GameComposition::AddEquipmentPanels() {
    panels_.push_back({"EquipmentPanel", [] { return EquipmentPanel::current; },
                       [](const ScreenArgs& args) {
                           // Opened on one of the player's pieces by its id, or on none.
                           EquipmentPanel::current->Init(OwnPiece(args.id));
                       },
                       [](bool silent) {
                           if (EquipmentPanel::current->Showing()) {
                               EquipmentPanel::current->Close(silent);
                           }
                       },
                       [] { EquipmentPanel::current->ShowItems(); }});
    panels_.push_back({"CraftingResult",
                       [] { return CraftingResult::current; },
                       [](const ScreenArgs& args) {
                           // The reveal has nothing to show without a piece, so an unknown id
                           // opens nothing, whereas the equipment panel above opens on none.
                           if (const ItemData* piece = OwnPiece(args.id)) {
                               CraftingResult::current->Init(*piece);
                           }
                       },
                       [](bool) {
                           if (CraftingResult::current->Showing()) {
                               CraftingResult::current->Close();
                           }
                       },
                       {}});
}

}  // namespace mw
