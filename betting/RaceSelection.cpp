/*
 * Shows the races on offer to one hound and carries the chosen one from the server to the race
 * scene. Init leads to Open, which requests the choices; Populate turns the reply into rows.
 * RaceDog closes the panel and asks the server to run the pick, and RaceDogReturn passes the
 * result to RaceScreen. The hound in runner outlives Close, which RaceDog relies on. Replies come
 * back through weak references, so one that arrives after the panel is destroyed is dropped.
 */
#include "betting/RaceSelection.h"

#include <string>
#include <utility>

#include "betting/BettingSounds.h"
#include "betting/RaceChoiceListItem.h"
#include "betting/RaceResults.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/RaceScreen.h"
#include "core/Utils.h"
#include "core/screens/PanelMotion.h"
#include "engine/core/GameObject.h"
#include "engine/services/Analytics.h"
#include "race/ItemData.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"

namespace mw {

RaceSelection* RaceSelection::current = nullptr;
GameObject* RaceSelection::gameObject = nullptr;

namespace {

constexpr int32_t kCraftingMaterials = 14;

// Raises the count in the player's local item list, adding a first entry with quantity 1 if there
// is none.
void AddCraftingMaterial(Player& player) {
    for (ItemData& item : player.items) {
        if (item.itemID == kCraftingMaterials) {
            ++item.quantity;
            return;
        }
    }
    ItemData item;
    item.itemID = kCraftingMaterials;
    item.quantity = 1;
    player.items.push_back(item);
}

}  // namespace

// Publishes the instance, then hides the panel until Open is called.
void RaceSelection::Awake() {
    current = this;
    gameObject = &Owner();
    Owner().SetActive(false);
}

void RaceSelection::OnDestroy() {
    // Clears the statics just when they still point here, so a newer instance that has replaced
    // this one stays registered.
    if (current == this) {
        current = nullptr;
        gameObject = nullptr;
    }
}

bool RaceSelection::Showing() const {
    return Owner().ActiveSelf();
}

// A hound aged 0 gets a message and the panel stays as it was. A null hound passes this check and
// opens the panel, but RaceDog then sends no request.
void RaceSelection::Init(std::shared_ptr<RunnerData> hound) {
    if (hound && hound->age == 0) {
        GameMessage::AddMessage("Your dog needs to be aged 1 to race.", "", "", "OK", nullptr, "",
                                nullptr);
        return;
    }
    InitPVP(std::move(hound));
}

void RaceSelection::InitPVP(std::shared_ptr<RunnerData> hound) {
    runner = std::move(hound);
    Open();
}

void RaceSelection::Refresh() {
    RemoveRows();
    Init(runner);
}

// Also runs while the panel is showing: it then skips the opening motion but still clears the rows
// and asks again.
void RaceSelection::Open() {
    if (!Showing()) {
        PanelMotion::Open(Owner());
    }
    RemoveRows();
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    WeakRef<RaceSelection> self(this);
    gm->RequestAPI(
        "getRaceChoices.php",
        [self](const JSONObject& reply) {
            if (RaceSelection* s = self.Get()) {
                s->Populate(reply);
            }
        },
        {}, true, std::nullopt, false);
}

void RaceSelection::Populate(const JSONObject& reply) {
    const JSONObject* races = json::Find(reply, "races");
    GameObject* list = listContainer.Get();
    if (!races || !races->is_array() || !list || !listItem) {
        return;
    }
    Utils::Log("POPULATED");
    // Cleared again because two requests can be under way at once; the later reply then replaces
    // the earlier rows instead of adding to them.
    RemoveRows();
    int32_t index = 0;
    for (const JSONObject& seed : *races) {
        int64_t value = 0;
        // A seed may be a number or a string that holds one. Unreadable entries are skipped but
        // still counted, so a row's index is its place in the reply: if the second of three is
        // unreadable, the third keeps index 2.
        if (!seed.is_number_integer() && !json::ParseInt64(json::AsString(seed), value)) {
            ++index;
            continue;
        }
        if (seed.is_number_integer()) {
            value = seed.get<int64_t>();
        }
        if (RaceChoiceListItem* row = listItem(*list)) {
            row->Populate(index, static_cast<int32_t>(value));
            choices_.emplace_back(row);
            rows_.emplace_back(&row->Owner());
        }
        ++index;
    }
    GameManager* gm = GameManager::instance;
    // The challenge row is offered once the synced time reaches nextPvp. It goes into rows_ for
    // removal but not into choices_.
    if (gm && gm->player && pvpItem && Utils::GetSyncTime() >= gm->player->nextPvp) {
        if (GameObject* row = pvpItem(*list)) {
            rows_.emplace_back(row);
        }
    }
}

void RaceSelection::RaceDog(int32_t index) {
    Close(false);
    GameManager* gm = GameManager::instance;
    if (!gm || !runner) {
        return;
    }
    WeakRef<RaceSelection> self(this);
    gm->RequestAPI(
        "instantRace.php?choice=" + std::to_string(index) + "&runner=" + std::to_string(runner->id),
        [self](const JSONObject& reply) {
            if (RaceSelection* s = self.Get()) {
                s->RaceDogReturn(reply);
            }
        },
        {}, true, std::nullopt, false);
}

void RaceSelection::RaceDogReturn(const JSONObject& reply) {
    const JSONObject* raceJSON = json::Find(reply, "race");
    if (!raceJSON || !raceJSON->is_object()) {
        return;
    }
    GameManager* gm = GameManager::instance;
    if (gm && gm->Services().analytics) {
        gm->Services().analytics->Event("HoundRace");
    }
    Navigation& nav = GameManager::Nav();
    nav.Close("RaceResults", true);
    std::shared_ptr<RaceData> race = RaceData::Create(*raceJSON);
    if (!race) {
        return;
    }
    race->playerRace = true;
    race->raceType = RaceType::PVE;
    race->bonusPayout = json::GetInt(reply, "bonusPayout", race->bonusPayout);
    // Set once the race has been read, so a reply without a usable race leaves the earlier values
    // alone.
    if (RaceResults* results = RaceResults::current) {
        results->rankedUp = json::Has(reply, "rankup");
        results->scrapEarned = json::Has(reply, "scrap");
        results->promoted = json::GetInt(reply, "promotion");
        results->demoted = json::GetInt(reply, "demotion");
    }
    if (json::Has(reply, "scrap") && gm && gm->player) {
        AddCraftingMaterial(*gm->player);
    }
    Utils::Log("CLOSING RUNNER DETAIL");
    nav.Close("RunnerDetail", true);
    Utils::Log("CLOSING KENNELS");
    nav.Close("Kennels", true);
    // Silent, because RaceDog already played the close sound when the choice was made.
    Close(true);
    if (RaceScreen* scene = nav.Race()) {
        scene->RunRace(race);
    }
}

void RaceSelection::ClickPVP() {
    Utils::Log("CLICK PVP");
    Navigation& nav = GameManager::Nav();
    nav.Open("QuickMatch", ScreenArgs::Id(runner ? runner->id : 0));
    nav.Close("RunnerDetail", true);
    Close(true);
}

void RaceSelection::Close(bool silent) {
    if (!silent) {
        BettingSounds::PlayClose();
    }
    Owner().SetActive(false);
    RemoveRows();
}

// Rows already destroyed elsewhere come back null and are skipped. Both lists are cleared
// together, since choices_ refers to components on the objects in rows_.
void RaceSelection::RemoveRows() {
    for (const auto& ref : rows_) {
        if (GameObject* o = ref.Get()) {
            o->Destroy();
        }
    }
    rows_.clear();
    choices_.clear();
}

}  // namespace mw
