/*
 * Fills one row of the race list from a JSON record and acts on a tap according to the race's
 * status. Populate keeps the record, the race id and the cached RaceData, and Click later reads
 * these instead of parsing anything again. An open race leads to a scratch confirmation, the
 * sweepstakes panel or the entry screen. Dialog and server callbacks hold the row weakly, because
 * it can be gone or filled with another race before they run.
 */
#include "betting/RaceListItem.h"

#include <ctime>
#include <string>

#include "betting/RaceList.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/RaceIconArt.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

std::string LocalClock(int64_t secondsSince1970) {
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&t, &local);
    // The format gives eight characters, such as 14:05:09, so with the terminator it needs 9 of
    // the 16 bytes.
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

void SetText(const WeakRef<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) {
        t->SetText(value);
    }
}

}  // namespace

// Maps a race to its label and colour; the owner and start time matter only for status 0. An
// unknown status gives an empty label and -1, which leaves the panel's colour alone.
RaceListItem::Look RaceListItem::LookFor(int32_t status, int32_t owner, int64_t secondsToStart) {
    switch (status) {
        case 1:
        case 2:
            return {"Bet", 0xFDC23A};
        case 3:
        case 4:
            return {"Result", 0xD2C7A8};
        case 0:
            if (owner > 0) {
                return {"Race", 0xA2E8DA};
            }
            // The limit itself still counts as near: with no owner, 3601 seconds ahead gives
            // "Create" and 3600 gives "Race".
            return {secondsToStart > kCreateAfter ? "Create" : "Race", 0x72A648};
        default:
            return {"", -1};
    }
}

void RaceListItem::Populate(const JSONObject& jo) {
    data = jo;
    raceID = json::GetInt64(jo, "raceID");
    status = json::GetInt(jo, "status", -1);
    // The cache may have no record for this id. The row still fills from the JSON, the owner then
    // counts as 0, and Click looks the race up again.
    race = RaceData::GetCached(raceID);
    SetText(raceNo, json::GetString(jo, "raceNo"));
    SetText(location, json::GetString(jo, "location"));
    SetText(distance, json::GetString(jo, "distance"));
    SetText(grade, json::GetString(jo, "grade"));
    const int32_t going = json::GetInt(jo, "condition");
    // The sprite is fetched again only when the going differs from the one last shown, which
    // spares work when a row is refilled.
    if (UIImage* icon = condition.Get(); icon && going != shownCondition_) {
        icon->sprite = going == 1 ? RaceIconArt::Wet(GetEngine()) : RaceIconArt::Dry(GetEngine());
        shownCondition_ = going;
    }
    const int64_t start = json::GetInt64(jo, "raceTime");
    SetText(raceTime, LocalClock(start));
    const Look look = LookFor(status, race ? race->owner : 0, start - Utils::GetSyncTime());
    SetText(action, look.label);
    if (NineSlicePanel* bg = background.Get(); bg && look.colour >= 0) {
        bg->color = Color::FromRGB(static_cast<uint32_t>(look.colour));
    }
    ShowEnteredIcon(json::Has(jo, "entered"));
}

void RaceListItem::ShowEnteredIcon(bool on) {
    if (GameObject* icon = enteredIcon.Get()) {
        icon->SetActive(on);
    }
}

// Status 1 or 2 opens betting and closes the list, 4 opens the results, and 0 goes on to the entry
// steps below. Other values, 3 included, do nothing after the tap sound.
void RaceListItem::Click() {
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayTap();
    }
    if (!race) {
        race = RaceData::GetCached(raceID);
    }
    if (!race) {
        return;
    }
    Navigation& nav = GameManager::Nav();
    switch (status) {
        case 1:
        case 2:
            nav.Close("BettingPanel", true);
            nav.Open("BettingPanel", ScreenArgs::Race(race));
            if (RaceList::current) {
                RaceList::current->Close();
            }
            return;
        case 4:
            nav.Open("RaceResults", ScreenArgs::Race(race));
            return;
        case 0:
            break;
        default:
            return;
    }
    // The row's own record comes first; the cached race supplies the hound's id when the record
    // has no such key.
    const int64_t entered = json::GetInt64(data, "entered", race->runnerEntered);
    if (entered > 0) {
        WeakRef<RaceListItem> self(this);
        GameMessage::AddConfirmMessage(
            "Return your hound from this race?", "Scratch", "",
            [self, entered] {
                if (RaceListItem* row = self.Get()) {
                    row->Scratch(entered);
                }
            },
            nullptr);
    } else if (race->raceTime - Utils::GetSyncTime() > kCreateAfter && race->owner <= 0) {
        // The same limit and owner test as the "Create" label, so both must change together. A
        // house race 7200 seconds ahead comes here, one 1800 seconds ahead goes to Enter.
        nav.Open("SweepstakesPanel", ScreenArgs::Race(race));
    } else {
        Enter();
    }
}

void RaceListItem::Enter() {
    // The entry screen works out the fee question and asks for the player's hounds.
    GameManager::Nav().Open("RunnerSelection", ScreenArgs::Race(race));
}

// Asks the server to take the hound out and changes local state only when the reply holds
// "race_returned". The hound, the cached race and this row are updated before the open list
// refreshes its entered marks.
void RaceListItem::Scratch(int64_t houndID) {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    WeakRef<RaceListItem> self(this);
    // Copied now so that the reply can tell whether the row still shows the race it was sent for.
    const int64_t listed = raceID;
    gm->RequestAPI(
        "runnerReturn.php?id=" + std::to_string(houndID),
        [self, houndID, listed](const JSONObject& reply) {
            const JSONObject* returned = json::Find(reply, "race_returned");
            if (!returned) {
                return;
            }
            int64_t returnedFrom = 0;
            json::ParseInt64(json::AsString(*returned), returnedFrom);
            GameManager* g = GameManager::instance;
            if (auto hound = g && g->player ? g->player->GetRunner(houndID) : nullptr) {
                hound->enteredIn = 0;
                hound->state = 0;
            }
            if (auto cached = RaceData::GetCached(returnedFrom)) {
                cached->runnerEntered = 0;
            }
            // The row may show another race by now: it is cleared only while it shows this one.
            RaceListItem* row = self.Get();
            if (row && row->raceID == listed) {
                row->data.erase("entered");
                row->ShowEnteredIcon(false);
            }
            if (RaceList::current) {
                RaceList::current->RefreshEntered();
            }
        },
        {}, true, std::nullopt, false);
}

}  // namespace mw
