/*
 * Runs the hound selection screen and the entry of a hound in a race. EnterRace keeps the race and
 * asks the server for the hounds; GotRunners stores them on the player and opens the list. A
 * tapped card goes through SelectionMade and a confirm box to ConfirmRunner, which calls the
 * callback and closes the screen. For a race that callback is RunnerChosen, which sends the entry,
 * and RunnerEntered then updates the local data and the other screens. The steps share
 * raceSelected, chosenRunner and runnerSelected, and the handlers hold weak references because the
 * screen may be gone when they run.
 */
#include "kennel/RunnerSelection.h"

#include <string>
#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/screens/PanelMotion.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/services/Analytics.h"
#include "kennel/DogSelect.h"
#include "kennel/Kennels.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

RunnerSelection* RunnerSelection::current = nullptr;
GameObject* RunnerSelection::gameObject = nullptr;

void RunnerSelection::Awake() {
    current = this;
    gameObject = &Owner();
    Owner().SetActive(false);
}

void RunnerSelection::OnDestroy() {
    // A newer instance may have taken over current in its Awake; only the registered one clears
    // the two statics, which change together.
    if (current == this) {
        current = nullptr;
        gameObject = nullptr;
    }
}

bool RunnerSelection::Showing() const {
    return Owner().ActiveSelf();
}

void RunnerSelection::Show() {
    // The opening motion runs only from hidden, so calling Init on an open screen just refills it.
    if (!Showing()) {
        PanelMotion::Open(Owner());
    }
}

// Title, confirmHeader and confirmBody keep the values they have, so a caller who wants others
// sets them first.
void RunnerSelection::Init(std::vector<std::shared_ptr<RunnerData>> list, Callback chosen) {
    if (GameObject* close = closeButton.Get()) {
        close->SetActive(true);
    }
    runners = std::move(list);
    callback = std::move(chosen);
    Show();
    ClearChildren();
    if (GameObject* info = infoContainer.Get()) {
        info->SetActive(false);
    }
    Populate();
}

// Takes no list: it shows whatever runners holds, so that field must be filled before the call, as
// GotRunners does.
void RunnerSelection::Init(Callback chosen, const std::string& titleText, bool closeEnabled,
                           const std::string& confirmText) {
    confirmHeader = confirmText;
    callback = std::move(chosen);
    if (GameObject* close = closeButton.Get()) {
        close->SetActive(closeEnabled);
    }
    if (Text* t = title.Get()) {
        t->SetText(titleText);
    }
    Show();
    ClearChildren();
    if (GameObject* info = infoContainer.Get()) {
        info->SetActive(true);
    }
    Populate();
}

void RunnerSelection::ShowChallengeInfo(const RaceData& race) {
    GameObject* info = infoContainer.Get();
    if (!info || !mainRaceInfoPrefab) {
        return;
    }
    // Sweepstakes and challenge cards come with their screens; every race shows its main card.
    if (GameObject* card = mainRaceInfoPrefab(*info, race)) {
        // Remembered so that ClearChildren can remove the card together with the hound cards.
        infoCards_.emplace_back(card);
    }
}

void RunnerSelection::Populate() {
    GameObject* list = listContainer.Get();
    if (!list || !listItem) {
        return;
    }
    // Cards are added to those already there, so both Init forms call ClearChildren before this
    // method.
    WeakRef<RunnerSelection> self(this);
    int32_t index = 0;
    for (const std::shared_ptr<RunnerData>& hound : runners) {
        DogSelect* card = listItem(*list);
        if (!card) {
            continue;
        }
        card->showGender = true;
        card->runner = hound;
        // The index advances only when a card was made: if the second of three hounds gets none,
        // the other two are numbered 0 and 1.
        card->index = index++;
        card->callback = [self](std::shared_ptr<RunnerData> runner) {
            if (RunnerSelection* s = self.Get()) {
                s->SelectionMade(std::move(runner));
            }
        };
        // Comes after the hound and the gender flag are set, since the card fills itself from its
        // own fields.
        card->Populate();
        cards_.emplace_back(card);
    }
}

void RunnerSelection::ClearChildren() {
    for (const auto& ref : cards_) {
        if (DogSelect* card = ref.Get()) {
            card->Owner().Destroy();
        }
    }
    cards_.clear();
    for (const auto& ref : infoCards_) {
        if (GameObject* card = ref.Get()) {
            card->Destroy();
        }
    }
    infoCards_.clear();
}

void RunnerSelection::SelectionMade(std::shared_ptr<RunnerData> runner) {
    // Stored before the box opens, because ConfirmRunner reads the hound from this field and not
    // from the handler.
    chosenRunner = std::move(runner);
    WeakRef<RunnerSelection> self(this);
    GameMessage::AddConfirmMessage(
        confirmBody, confirmHeader, "",
        [self] {
            if (RunnerSelection* s = self.Get()) {
                s->ConfirmRunner();
            }
        },
        nullptr);
    // The same hound on a card of its own inside the box.
    if (dogConfirmRacePrefab) {
        if (DogSelect* card = dogConfirmRacePrefab(Owner())) {
            card->runner = chosenRunner;
            card->Populate();
            GameMessage::AddContent(&card->Owner());
        }
    }
}

void RunnerSelection::ConfirmRunner() {
    if (callback) {
        // Runs before Close, while the cards still stand. An empty callback is skipped and the
        // screen closes all the same.
        callback(chosenRunner);
    }
    Close(false);
}

void RunnerSelection::Close(bool silent) {
    if (!silent && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    Owner().SetActive(false);
    // Only the cards go. raceSelected and runnerSelected stay, as the reply to a race entry is
    // handled by RunnerEntered after the screen has closed.
    ClearChildren();
}

std::string RunnerSelection::EntryQuestion(const RaceData& race, int64_t playerID) {
    // With a fee of 500 and owner 7, player 7 gets no question while player 9 is asked to pay.
    if (race.entryFee <= 0 || race.owner == playerID) {
        return "";
    }
    return "Pay <sprite=0>" + Utils::NiceNumber(race.entryFee) + " to enter sweepstakes?";
}

void RunnerSelection::EnterRace(std::shared_ptr<RaceData> race) {
    GameManager* gm = GameManager::instance;
    if (!gm || !race) {
        return;
    }
    // Set before the request goes out, since GotRunners and the later steps take the race from
    // here.
    raceSelected = std::move(race);
    confirmBody = EntryQuestion(*raceSelected, gm->player ? gm->player->uid : 0);
    WeakRef<RunnerSelection> self(this);
    gm->RequestAPI(
        "getRunners.php?type=alive",
        [self](const JSONObject& reply) {
            if (RunnerSelection* s = self.Get()) {
                s->GotRunners(reply);
            }
        },
        {}, true, std::nullopt, false);
}

void RunnerSelection::GotRunners(const JSONObject& reply) {
    GameManager* gm = GameManager::instance;
    if (json::GetInt(reply, "success") == 0 || !gm || !gm->player) {
        GameMessage::AddMessage("No suitable hounds found", "", "", "OK", nullptr, "", nullptr);
        // Leaves before the player's stored hounds are replaced, so a failed request keeps the old
        // list.
        return;
    }
    std::vector<std::shared_ptr<RunnerData>> hounds;
    if (const JSONObject* dogs = json::Find(reply, "dogs"); dogs && dogs->is_array()) {
        for (const JSONObject& dog : *dogs) {
            // An entry that gives no hound is dropped and the rest of the reply is still used.
            if (auto hound = RunnerData::GetRunnerData(dog)) {
                hounds.push_back(std::move(hound));
            }
        }
    }
    // The full list goes to the player first, because GetAvailableRunners is asked of the player
    // just below. listItem and runners must both be set before Init, which populates at once.
    gm->player->runners = std::move(hounds);
    listItem = dogSelectPortEnergyHappyGradePrefab;
    runners = gm->player->GetAvailableRunners();
    WeakRef<RunnerSelection> self(this);
    Init(
        [self](std::shared_ptr<RunnerData> hound) {
            if (RunnerSelection* s = self.Get()) {
                s->RunnerChosen(std::move(hound));
            }
        },
        "Select hound to race", true, "Enter Race?");
    // Must follow Init: its ClearChildren would destroy a race card added earlier.
    if (raceSelected) {
        ShowChallengeInfo(*raceSelected);
    }
}

void RunnerSelection::RunnerChosen(std::shared_ptr<RunnerData> runner) {
    GameManager* gm = GameManager::instance;
    if (!gm || !runner || !raceSelected) {
        return;
    }
    // Kept for RunnerEntered, which needs the hound's name and id when the reply comes.
    runnerSelected = std::move(runner);
    WeakRef<RunnerSelection> self(this);
    gm->RequestAPI(
        "enterRace.php?runner=" + std::to_string(runnerSelected->id) +
            "&race=" + std::to_string(raceSelected->raceID),
        [self](const JSONObject& reply) {
            if (RunnerSelection* s = self.Get()) {
                s->RunnerEntered(reply);
            }
        },
        {}, true, std::nullopt, true);
}

void RunnerSelection::RunnerEntered(const JSONObject& reply) {
    if (!json::Has(reply, "success") || !runnerSelected || !raceSelected) {
        return;
    }
    GameMessage::AddMessage(
        runnerSelected->name + " has been entered in the race which will be run in " +
            Utils::TimeUntil(static_cast<int32_t>(raceSelected->raceTime - Utils::GetSyncTime())),
        "", "", "OK", nullptr, "", nullptr);
    // The local hound and the cached race are changed before the race list is refreshed and the
    // kennels are initialised again, so both can show the new entry.
    runnerSelected->state = 1;
    runnerSelected->enteredIn = raceSelected->raceID;
    // The cache may hold no such race, and then only the hound is marked.
    if (auto cached = RaceData::GetCached(raceSelected->raceID)) {
        cached->runnerEntered = runnerSelected->id;
    }
    Navigation& nav = GameManager::Nav();
    if (nav.IsOpen("RaceList")) {
        nav.Refresh("RaceList");
    }
    GameManager* gm = GameManager::instance;
    if (gm && gm->Services().analytics) {
        gm->Services().analytics->Event("ScheduledRaceEntered");
    }
    if (Kennels::current && Kennels::current->Showing()) {
        Kennels::current->Init();
    }
}

}  // namespace mw
