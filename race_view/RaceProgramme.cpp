/*
 * Finds the race to show, hands it to the scene and later fetches its result. GetRaces asks the
 * server, and GotRaces picks the first race still ahead; GetNextRace first tries the cached
 * programme, going up by race id, and falls back to GetRaces. Both ways end in Show, which needs
 * scene_.timeToRace set beforehand because SetupRace builds its timers from it.
 */
#include "race_view/RaceProgramme.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "race/RaceData.h"
#include "race_view/RaceScene.h"

namespace mw {

// Without a readable rid nothing is applied, not even the bets.
void RaceProgramme::ApplyRaceWin(RaceData& race, const JSONObject& result) {
    const JSONObject* rid = json::Find(result, "rid");
    if (!rid) {
        return;
    }
    int64_t seed = 0;
    if (rid->is_string()) {
        if (!json::ParseInt64(rid->get_ref<const std::string&>(), seed)) {
            return;
        }
    } else if (rid->is_number_integer()) {
        seed = rid->get<int64_t>();
    } else {
        return;
    }
    // A second reply for the same race must not draw the result again, but its bets are still
    // processed.
    if (!race.winProcessed) {
        race.GenerateRaceWin(static_cast<int32_t>(seed), false);
    }
    race.ProcessBigBets(result);
}

void RaceProgramme::GetRaces() {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    gm->RequestAPI(
        scene_, "getRaces.php", [this](const JSONObject& result) { GotRaces(result); }, {}, false,
        std::nullopt, true);
}

void RaceProgramme::GotRaces(const JSONObject& result) {
    if (!json::Has(result, "races")) {
        return;
    }
    const int64_t t = RaceData::ProgrammeTime(result);
    std::shared_ptr<RaceData> next;
    for (const auto& record : RaceData::CacheProgramme(result)) {
        // A race starting exactly at t is passed over.
        if (!next && record->raceTime > t) {
            next = record;
            scene_.timeToRace = static_cast<float>(record->raceTime - t);
            Utils::Log("Next Race=" + std::to_string(record->raceID));
        }
    }
    if (next) {
        Show(std::move(next));
        return;
    }
    Utils::Log("No Upcoming Races");
    // The retry may fire after the scene is gone, hence the weak reference.
    WeakRef<RaceScene> self = &scene_;
    scene_.countdownTween = scene_.GetEngine().Tweens().DelayedCall(
        scene_.TimerOwner(), RaceScene::kCountdownKey, RaceScene::kNoRaceRetry, [self] {
            if (RaceScene* s = self.Get()) {
                s->GetRaces();
            }
        });
}

void RaceProgramme::GetRaceWin() {
    GameManager* gm = GameManager::instance;
    const std::shared_ptr<RaceData>& race = scene_.race;
    if (!gm || !race) {
        return;
    }
    scene_.tracking = false;
    Utils::Log("GET RACE WIN CALLED");
    std::weak_ptr<RaceData> asked = race;
    gm->RequestAPI(
        scene_, "getRaceWin.php?id=" + std::to_string(race->raceID),
        [asked](const JSONObject& result) {
            // A late reply still belongs to the race it was asked for, shown or not.
            if (std::shared_ptr<RaceData> r = asked.lock()) {
                ApplyRaceWin(*r, result);
            }
        },
        {}, false, std::nullopt, true);
}

void RaceProgramme::GotRaceWin(const JSONObject& result) {
    if (scene_.race) {
        ApplyRaceWin(*scene_.race, result);
    }
}

void RaceProgramme::GetNextRace() {
    std::shared_ptr<RaceData> r = scene_.race;
    if (!r) {
        GetRaces();
        return;
    }
    const int64_t now = Utils::GetSyncTime();
    scene_.timeToRace = static_cast<float>(r->raceTime - now);
    while (r->raceTime < now) {
        // Race ids are taken as consecutive: with 41 shown and past, 42 is tried, then 43, until
        // one is not yet due. A gap in the cache sends the request to the server.
        std::shared_ptr<RaceData> next = RaceData::GetCached(r->raceID + 1);
        if (!next) {
            GetRaces();
            return;
        }
        r = next;
        scene_.timeToRace = static_cast<float>(r->raceTime - now);
    }
    Show(std::move(r));
}

void RaceProgramme::Show(std::shared_ptr<RaceData> race) {
    // The race has to be in place before SetupRace, which reads it from the scene.
    scene_.race = std::move(race);
    if (GameManager::instance) {
        GameManager::instance->currentRace = scene_.race;
    }
    scene_.SetupRace();
}

}  // namespace mw
