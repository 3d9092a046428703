/*
 * Requests races from the server, caches them and shows a window of the cache as list rows. Init
 * and InitFuture share Request, whose reply goes to Populate or PopulateFuture. Both take their
 * rows from the cache, not straight from the reply, and pass them to Show, which only stores them.
 * LateUpdate later hands them to the recycling list. RefreshEntered updates what is already listed
 * without a new request.
 */
#include "betting/RaceList.h"

#include <string>
#include <utility>

#include "betting/BettingSounds.h"
#include "betting/RaceListItem.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/screens/PanelMotion.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "race/RaceData.h"
#include "ui/QLVerticalList.h"

namespace mw {

RaceList* RaceList::current = nullptr;
GameObject* RaceList::gameObject = nullptr;

namespace {

// The current race's id: the game manager's, else the first race of the reply still to run.
int64_t CurrentRaceID(const std::vector<std::shared_ptr<RaceData>>& replied) {
    GameManager* gm = GameManager::instance;
    if (gm && gm->currentRace && gm->currentRace->raceID > 0) {
        return gm->currentRace->raceID;
    }
    for (const auto& race : replied) {
        if (race->status < 4) {
            return race->raceID;
        }
    }
    // With no race still to run the first of the reply serves, and an empty reply gives 0.
    return replied.empty() ? 0 : replied.front()->raceID;
}

void SetText(const WeakRef<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) {
        t->SetText(value);
    }
}

void SetShown(const WeakRef<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) {
        o->SetActive(on);
    }
}

}  // namespace

void RaceList::Awake() {
    current = this;
    gameObject = &Owner();
    // Starts hidden; the first Show opens it.
    Owner().SetActive(false);
}

void RaceList::OnDestroy() {
    if (current == this) {
        current = nullptr;
        gameObject = nullptr;
    }
}

bool RaceList::Showing() const {
    return Owner().ActiveSelf();
}

void RaceList::Init() {
    Request(false);
}

void RaceList::InitFuture() {
    Request(true);
}

void RaceList::Request(bool ahead) {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    // The reply may arrive after this list is destroyed, so the callback holds it weakly.
    WeakRef<RaceList> self(this);
    gm->RequestAPI(
        ahead ? "getRaces.php?future=1" : "getRaces.php",
        [self, ahead](const JSONObject& reply) {
            if (RaceList* l = self.Get()) {
                ahead ? l->PopulateFuture(reply) : l->Populate(reply);
            }
        },
        {}, true, std::nullopt, true);
}

JSONObject RaceList::CreateJSONFromRaceData(const RaceData& race) {
    JSONObject j = JSONObject::object();
    j["visible"] = false;
    j["location"] = race.raceName && !race.raceName->empty() ? Utils::FixJsonSlashed(*race.raceName)
                                                             : race.location;
    j["raceNo"] = "#" + Utils::PadRaceNo(std::to_string(race.shortRaceID));
    j["distance"] = std::to_string(race.raceLength) + "m";
    // A player's race gets an empty grade.
    j["grade"] = race.owner <= 0 ? race.GetGrade() : std::string();
    j["condition"] = race.trackCondition;
    j["raceID"] = race.raceID;
    j["status"] = race.status;
    j["raceTime"] = race.raceTime;
    // The key is present only for a race with an entry; RefreshEntered keeps to this by erasing
    // it.
    if (race.runnerEntered > 0) {
        j["entered"] = race.runnerEntered;
    }
    return j;
}

std::vector<JSONObject> RaceList::ProgrammeRows(int64_t currentID) {
    std::vector<JSONObject> rows;
    RaceData::ForEachCached([&](RaceData& race) {
        // Both ends are included: a current id of 1000 lists cached races 950 to 1039, at most 90
        // rows.
        if (race.raceID >= currentID - kPastRaces && race.raceID <= currentID + kNextRaces) {
            rows.push_back(CreateJSONFromRaceData(race));
        }
    });
    return rows;
}

std::vector<JSONObject> RaceList::FutureRows(int64_t currentID) {
    std::vector<JSONObject> owned;
    std::vector<JSONObject> house;
    RaceData::ForEachCached([&](RaceData& race) {
        // For a current id of 1000, players' races count from 1004 and house races from 1041, both
        // up to 1319. House races nearer than that are left out.
        const int64_t ahead = race.raceID - currentID;
        if (race.owner > 0 && ahead >= kFutureFirstOwned && ahead <= kFutureLast) {
            owned.push_back(CreateJSONFromRaceData(race));
        } else if (race.owner <= 0 && ahead >= kFutureFirstHouse && ahead <= kFutureLast) {
            house.push_back(CreateJSONFromRaceData(race));
        }
    });
    // Players' races go first as a block, so the joined list as a whole is not in id order.
    owned.insert(owned.end(), std::make_move_iterator(house.begin()),
                 std::make_move_iterator(house.end()));
    return owned;
}

void RaceList::Populate(const JSONObject& reply) {
    future = false;
    SetText(title, "RACES");
    // The order matters: the reply must be in the cache before entries are filled in, and both
    // must be done before the rows copy their values.
    const auto replied = RaceData::CacheProgramme(reply);
    RaceData::PopulateEnteredRunners();
    const int64_t currentID = CurrentRaceID(replied);
    std::vector<JSONObject> rows = ProgrammeRows(currentID);
    // Centred on the current race's row; on the second row when it is not listed.
    int centre = 1;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The row index depends on what is cached: race 1000 is at index 50 only if all 50 races
        // before it are there.
        if (json::GetInt64(rows[i], "raceID") == currentID) {
            centre = static_cast<int>(i);
            break;
        }
    }
    SetText(tip, "Check past race results, bet on current races or enter upcoming races");
    SetShown(sweepstakesButton, true);
    SetShown(challengeButton, true);
    Show(std::move(rows), centre);
}

void RaceList::PopulateFuture(const JSONObject& reply) {
    future = true;
    SetText(title, "SWEEPSTAKES");
    const auto replied = RaceData::CacheProgramme(reply);
    Utils::Log("POPULATING FUTURE");
    if (QLVerticalList* l = list.Get()) {
        l->DestroyPool();
    }
    RaceData::PopulateEnteredRunners();
    Utils::Log("CREATE JSON");
    GameManager* gm = GameManager::instance;
    // Without a current race, the id is set back so that the reply's first race still to run is
    // just inside the window: if that is 1004, the id becomes 1000 and a player's race 1004 is 4
    // ahead.
    const int64_t currentID = gm && gm->currentRace && gm->currentRace->raceID > 0
                                  ? gm->currentRace->raceID
                                  : CurrentRaceID(replied) - kFutureFirstOwned;
    std::vector<JSONObject> rows = FutureRows(currentID);
    Utils::Log("pop racelist");
    SetText(tip, "Select a race to turn into a Sweepstakes race, or find one to enter");
    SetShown(sweepstakesButton, false);
    SetShown(challengeButton, false);
    Show(std::move(rows), 1);
}

void RaceList::Show(std::vector<JSONObject> rows, int centreOn) {
    // New rows for a list already on screen do not replay the opening motion.
    if (!Showing()) {
        PanelMotion::Open(Owner());
    }
    // The recycling list needs its window's size: rows are made after the next layout pass.
    pendingRows_ = std::move(rows);
    pendingCentre_ = centreOn;
    // A flag of its own, since an empty set of rows is also a valid result and must still replace
    // the old ones.
    hasPending_ = true;
}

void RaceList::LateUpdate() {
    if (!hasPending_) {
        return;
    }
    QLVerticalList* l = list.Get();
    if (!l) {
        return;
    }
    // Cleared only once the list is found, so until then the rows stay pending.
    hasPending_ = false;
    l->Populate(std::move(pendingRows_), pendingCentre_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pendingRows_.clear();
}

void RaceList::RefreshEntered() {
    QLVerticalList* l = list.Get();
    if (!l || !Showing()) {
        return;
    }
    // The stored data is updated as well as the visible rows, so a row object filled from it later
    // gets the right entry state.
    for (JSONObject& row : l->rowData) {
        auto race = RaceData::GetCached(json::GetInt64(row, "raceID"));
        if (race && race->runnerEntered > 0) {
            row["entered"] = race->runnerEntered;
        } else if (row.is_object()) {
            // Only an object has keys to erase; other JSON values are left alone.
            row.erase("entered");
        }
    }
    for (size_t i = 0; i < l->Owner().ChildCount(); ++i) {
        GameObject* o = l->Owner().Child(i);
        RaceListItem* item = o->GetComponent<RaceListItem>();
        // Inactive children show no race at the moment, so their raceID is not used.
        if (!item || !o->ActiveSelf()) {
            continue;
        }
        auto race = RaceData::GetCached(item->raceID);
        item->ShowEnteredIcon(race && race->runnerEntered > 0);
    }
}

void RaceList::Close() {
    BettingSounds::PlayClose();
    Owner().SetActive(false);
    // Drops rows still waiting, so a later LateUpdate does not fill the closed list.
    hasPending_ = false;
    pendingRows_.clear();
    if (QLVerticalList* l = list.Get()) {
        l->Clear();
    }
}

}  // namespace mw
