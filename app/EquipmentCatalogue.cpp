/*
 * Fills the equipment panel and the crafting reveal with made-up content so that both can be
 * opened on known data. SampleEquipmentReply builds a kennels reply; the panel's entry feeds it to
 * Kennels first, then takes hound 31 and one of its worn pieces from the player. The reveal
 * creates its own piece and uses none of that reply.
 */
#include "app/EquipmentCatalogue.h"

#include <string>

#include "app/GameCatalogue.h"
#include "app/KennelCatalogue.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "kennel/CraftingResult.h"
#include "kennel/EquipmentPanel.h"
#include "kennel/EquipmentScreens.h"
#include "kennel/Kennels.h"
#include "kennel/RunnerDetail.h"
#include "race/ItemData.h"

namespace mw {

namespace {

constexpr const char* kRace = "Race";
constexpr int64_t kHound = 31;

Player* ThePlayer() {
    return GameManager::instance ? GameManager::instance->player.get() : nullptr;
}

}  // namespace

JSONObject EquipmentCatalogue::SampleEquipmentReply(int pieces, int storage) {
    const int64_t now = Utils::GetSyncTime();
    JSONObject r = JSONObject::object();
    r["kennels"] = 4;
    r["storage"] = storage;
    r["dogs"] = JSONObject::array();
    r["dogs"].push_back(
        KennelCatalogue::SampleHoundJSON(kHound, std::string(GameCatalogue::kSampleName)));
    r["dogs"].push_back(KennelCatalogue::SampleHoundJSON(32, "Lady Lightfoot"));
    r["items"] = JSONObject::array();
    JSONObject materials = JSONObject::object();
    materials["i"] = EquipmentPanel::kCraftingMaterials;
    materials["q"] = 20;
    materials["iu"] = 700;
    r["items"].push_back(materials);
    r["equipment"] = JSONObject::array();
    // Slots run 1, 2, 3, 1 and so on, so the three worn pieces (i below 3) sit in three different
    // slots.
    for (int i = 0; i < pieces; ++i) {
        JSONObject e = JSONObject::object();
        const int slot = 1 + i % 3;
        // For i = 11 the seed s is 200,000,000 + 12 * 1,234,567 = 214,814,804. The
        // hundred-millions digit keeps its cycle of 1 to 5 up to 81 pieces; beyond that the second
        // term carries into it.
        e["ie"] = 9000 + i;
        // Every rarity, the seeds apart.
        e["s"] = (1 + i % 5) * 100'000'000 + 1'234'567 * (i + 1);
        e["slot"] = slot;
        const bool worn = i < 3;
        e["rid"] = worn ? kHound : 0;
        e["last"] = worn ? (i == 0 ? now - 600 : now - 7200) : 0;
        r["equipment"].push_back(e);
    }
    return r;
}

void EquipmentCatalogue::AddEquipmentScreens(ScreenCatalogue& c) {
    c.Add({"EquipmentPanel",
           {kRace},
           {"KennelScreens/EquipmentPanel"},
           [](Engine& e) { EquipmentScreens::Build(e); },
           [](Engine&) {
               // Has to come before the lookups below, which expect hound 31 and its pieces on the
               // player.
               Kennels::current->Populate(SampleEquipmentReply(12, 10), true);
               Player* player = ThePlayer();
               RunnerDetail::current->Init(player->GetRunner(kHound));
               const auto worn = player->GetItemsOnRunner(kHound);
               EquipmentPanel::current->Init(worn.empty() ? nullptr : &worn.front());
           }});
    c.Add({"CraftingResult", {kRace}, {"KennelScreens/CraftingResult"}, {}, [](Engine& e) {
               // The reveal of an epic piece, its card grown to full size.
               CraftingResult& result = *CraftingResult::current;
               // The 4 in the seed's hundred-millions place is the same digit SampleEquipmentReply
               // varies to go through the rarities.
               result.Init(ItemData::CreateEquipment(9100, 412'345'678, 3, 0, 0));
               result.ShowResult();
               // ShowResult leaves the card growing; stopping its popup tween here shows it at
               // full size at once.
               if (GameObject* card = result.craftingResultInfoContainer.Get()) {
                   e.Tweens().Stop(card->Id(), "popup", true);
               }
           }});
}

}  // namespace mw
