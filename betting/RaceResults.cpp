/*
 * Shows the results of a race and settles what follows from them. Both Init forms go through Open,
 * which uses a complete record at once or first fetches it from the server, then runs Populate.
 * Populate rebuilds the rows, finds where the player's and a rival's hound finished, and from that
 * decides on cash, banners and sounds. Close reports grade changes and may move the scene on to
 * the next race, which ReplayRace prevents. Flags such as rankedUp and scrapEarned are set from
 * outside and cleared once used, so they affect a single showing.
 */
#include "betting/RaceResults.h"

#include <string>

#include "betting/CashCounter.h"
#include "betting/DividendsRow.h"
#include "betting/ResultItem.h"
#include "core/AchievementMessage.h"
#include "core/GameManager.h"
#include "core/MessageData.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/RaceScreen.h"
#include "core/Utils.h"
#include "core/screens/PanelMotion.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/text/RichText.h"
#include "engine/tween/TweenManager.h"
#include "race/RaceData.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw {

namespace {

std::string Flag(bool b) {
    return b ? "True" : "False";
}

// Gives 0 when no player is loaded. Callers must test for that, or hounds without an owner would
// match.
int64_t PlayerID() {
    GameManager* gm = GameManager::instance;
    return gm && gm->player ? gm->player->uid : 0;
}

}  // namespace

RaceResults* RaceResults::current = nullptr;
GameObject* RaceResults::go = nullptr;

// Registers the panel for static access, then hides it until a race is opened.
void RaceResults::Awake() {
    current = this;
    go = &Owner();
    Owner().SetActive(false);
}

void RaceResults::OnDestroy() {
    // Only the registered panel clears the pointers, so destroying an older one does not
    // unregister its successor.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

void RaceResults::Init(int64_t raceID) {
    std::shared_ptr<RaceData> race = RaceData::GetCached(raceID);
    if (!race) {
        // An uncached race starts as a bare record that the reply fills. Its short number is the
        // last three digits of the id: 123456 gives 456.
        race = std::make_shared<RaceData>();
        race->raceID = raceID;
        race->shortRaceID = static_cast<int32_t>(raceID % 1000);
    }
    // A link always asks: big bets placed after the record was drawn come only from the server.
    Open(std::move(race), true);
}

void RaceResults::Init(std::shared_ptr<RaceData> race) {
    Open(std::move(race), false);
}

// Shows a record that is already complete, or asks the server for it. Complete means that the
// winnings are processed and either the big-bets text is present or it is a player's race.
void RaceResults::Open(std::shared_ptr<RaceData> race, bool askServer) {
    if (!race) {
        return;
    }
    // Clears the previous race's rows at once, so they do not stay on screen while a request is
    // under way.
    if (Owner().ActiveSelf()) {
        RemoveRows();
    }
    // Set before the request, because the reply compares its own race with this one to see whether
    // it is still wanted.
    raceData = race;
    loadNextRace = true;
    // A player's race has no big bets; its record is all there is (the server has no id -1).
    if (!askServer && race->winProcessed && (race->bigBets || race->playerRace)) {
        PanelMotion::Open(Owner());
        Populate();
        return;
    }
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    WeakRef<RaceResults> self = this;
    gm->RequestAPI("getRace.php?id=" + std::to_string(race->raceID),
                   [self, race](const JSONObject& reply) {
                       const JSONObject* j = json::Find(reply, "race");
                       if (!j || !j->is_object()) {
                           Utils::Log("getRace did not return a race object");
                           return;
                       }
                       // The lambda shares ownership of the record, so it is updated even if the
                       // panel has closed or moved on to another race.
                       race->Populate(*j);
                       RaceResults* r = self.Get();
                       // Another race opened meanwhile: this reply is stale.
                       if (!r || r->raceData != race) {
                           return;
                       }
                       r->Populate();
                       PanelMotion::Open(r->Owner());
                   });
}

// The rows are held weakly, so any that were destroyed elsewhere are skipped and the list is
// emptied regardless.
void RaceResults::RemoveRows() {
    for (const auto& ref : rows_) {
        if (GameObject* o = ref.Get()) {
            o->Destroy();
        }
    }
    rows_.clear();
}

// Makes one object under the list and records its place; returns null if the list or the template
// is missing or the template makes nothing. The place is only an order in rows_, so nothing moves
// until LayoutRows runs.
GameObject* RaceResults::AddRow(const std::function<GameObject*(GameObject&)>& make, bool atTop) {
    GameObject* content = list.Get();
    GameObject* o = content && make ? make(*content) : nullptr;
    if (!o) {
        return nullptr;
    }
    if (atTop) {
        rows_.insert(rows_.begin(), WeakRef<GameObject>(o));
    } else {
        rows_.emplace_back(o);
    }
    return o;
}

// Stacks the rows from the top with kRowGap after each and sizes the content to match. Two rows of
// 100 start at 0 and 112 and give a content height of 224, the last gap included. The scroll
// position returns to the top.
void RaceResults::LayoutRows() {
    GameObject* content = list.Get();
    if (!content) {
        return;
    }
    // Remembered so that LateUpdate can notice a change of width and lay out just once for it.
    laidOutWidth_ = content->GetRect()->Size().x;
    float y = 0.0f;
    for (const auto& ref : rows_) {
        GameObject* o = ref.Get();
        if (!o) {
            continue;
        }
        RectTransform* r = o->GetRect();
        r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        r->SetPivot({0.5f, 1.0f});
        // Placed first with its old height, so that the row already has the list's width when
        // Arrange works out the new height. The offsets are then set again with that height.
        r->SetOffsets({0.0f, -y - r->SizeDelta().y}, {0.0f, -y});
        if (auto* dividends = o->GetComponent<DividendsRow>()) {
            dividends->Arrange();  // its height follows the list's width
        }
        const float h = r->SizeDelta().y;
        r->SetOffsets({0.0f, -y - h}, {0.0f, -y});
        y += h + kRowGap;
    }
    RectTransform* c = content->GetRect();
    c->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    c->SetPivot({0.5f, 1.0f});
    c->SetOffsets({0.0f, -y}, {0.0f, 0.0f});
    if (ScrollView* view = scroll.Get()) {
        view->Refresh();
        view->SetOffset({0.0f, 0.0f});
    }
}

void RaceResults::LateUpdate() {
    // A new window shape: the rows whose height follows the width again.
    if (const GameObject* content = list.Get();
        content && !rows_.empty() && content->GetRect()->Size().x != laidOutWidth_) {
        LayoutRows();
    }
}

// Fills the line above the list; raceData must be set, which Populate checks beforehand. A
// player's race shows no number, so the line moves left from 145 to 15 to close the space.
void RaceResults::PlaceHeader() {
    RaceData& race = *raceData;
    const bool own = race.playerRace;
    if (GameObject* line = headerLine.Get()) {
        const Vec2 p = line->GetRect()->AnchoredPosition();
        line->GetRect()->SetAnchoredPosition({own ? 15.0f : 145.0f, p.y});
    }
    if (Text* number = raceNumberText.Get()) {
        number->Owner().SetActive(!own);
        number->SetText("<b>#" + Utils::PadRaceNo(std::to_string(race.shortRaceID)) + "</b>");
    }
    if (Text* header = headerText.Get()) {
        header->SetText("<b>" + race.location + "</b>  " + std::to_string(race.raceLength) + "m");
    }
    if (Text* grade = gradeText.Get()) {
        grade->SetText("<b>" + race.GetGradeLetter() + "</b>");
    }
    if (UIImage* icon = conditionIcon.Get()) {
        icon->sprite = race.trackCondition == 1 ? wetIcon : dryIcon;
    }
}

// Rebuilds the whole panel from raceData. Rows are added in finishing order, banners are then put
// in front, and the layout comes last because it needs the final set.
void RaceResults::Populate() {
    if (!raceData) {
        return;
    }
    RaceData& race = *raceData;
    Utils::Log("POPULATING RACE RESULTS");
    Utils::Log("PlayerRace " + Flag(race.playerRace));
    Utils::Log("isReplay " + Flag(race.isReplay));
    Utils::Log("race data processed=" + Flag(race.winProcessed));
    Utils::Log("race data positions=" + std::to_string(race.positions.size()));
    RemoveRows();
    PlaceHeader();

    if (!race.playerRace) {
        // Works out the dividends before the row below reads quin and tri.
        race.CalculateExotics();
        if (GameObject* row = AddRow(exoticsTemplate, false)) {
            if (GameObject* t = row->FindDeep("Exotics")) {
                t->GetComponent<Text>()->SetText("Exacta: " + RaceUtils::FloatText(race.quin) +
                                                 "\nTrifecta: " + RaceUtils::FloatText(race.tri));
            }
            if (GameObject* t = row->FindDeep("BigBets")) {
                t->GetComponent<Text>()->SetText(race.bigBets.value_or(""));
            }
        }
    }

    const int64_t me = PlayerID();
    myPos = 0;
    oPos = 0;
    int32_t myPrize = 0;
    // The index gives the finishing place, so a skipped entry leaves a gap in the numbering
    // instead of moving later hounds up.
    for (size_t i = 0; i < race.positions.size(); ++i) {
        const auto& entry = race.positions[i];
        if (!entry || !entry->runnerData) {
            continue;
        }
        const auto position = static_cast<int32_t>(i + 1);
        GameObject* row = AddRow(rowTemplate, false);
        auto* item = row ? row->GetComponent<ResultItem>() : nullptr;
        const RunnerData& hound = *entry->runnerData;
        Utils::Log("RunnerData = " + hound.name + " owner=" + std::to_string(hound.ownerID) +
                   " weighting=" + RaceUtils::FloatText(entry->weighting));
        const int32_t prize = race.GetRacePayout(position);
        // Keeps the best place of the player and of any other owner; hounds without an owner count
        // for neither. With owners 0, 7, 5, 7 and player 5, oPos becomes 2 and myPos 3, so the
        // player has lost.
        if (me != 0 && hound.ownerID == me) {
            if (myPos == 0) {
                myPos = position;
                myPrize = prize;
            }
        } else if (hound.ownerID > 0 && oPos == 0) {
            oPos = position;
        }
        // Checked only after the places are recorded, so a row that could not be made does not
        // change the outcome.
        if (!item) {
            continue;
        }
        row->SetName("Result" + std::to_string(position));
        item->runner = entry;
        item->position = position;
        item->prize = prize;
        item->playerRace = race.playerRace;
        item->bonusCash =
            me != 0 && hound.ownerID == me && race.bonusPayout > 0 ? race.bonusPayout : 0;
        item->Init();
    }

    // Counts up the cash for a top-three finish in the player's own race, but not on a replay,
    // where it would be shown a second time. A prize of 300 with a bonus of 50 counts up 350.
    if (myPos >= 1 && myPos <= 3 && race.raceID == -1 && !race.isReplay) {
        const int64_t bonus = race.bonusPayout > 0 ? race.bonusPayout : 0;
        CashCounter::CountUp("Cash", static_cast<int64_t>(myPrize) + bonus);
        sounds.Play(BettingSounds::kRaceWin);
        Utils::Log("PAID CASH WINNINGS FROM RACE RESULTS");
    }
    Utils::Log("myPos=" + std::to_string(myPos) + " oPos=" + std::to_string(oPos));

    // A challenge needs a hound from each side, so with only one of them placed there is no
    // banner.
    if (myPos > 0 && oPos > 0 && race.raceID == -1) {
        const bool won = myPos < oPos;
        GameObject* banner = AddRow(won ? winBanner : loseBanner, true);
        // The crowd stays quiet when the player has ranked up; ShowNextRank below is told about
        // that instead.
        if (!rankedUp) {
            sounds.Play(won ? BettingSounds::kCrowdCheer : BettingSounds::kCrowdGroan);
        }
        GameManager* gm = GameManager::instance;
        // Sent only for the player who created the match, so the two sides do not both announce
        // it, and not for a replay.
        if (!race.isReplay && gm && race.pvpMatchID && me != 0 && race.pvpCreatedBy == me) {
            gm->RequestAPI("pvpAnnounceResult.php?match=" + *race.pvpMatchID,
                           [](const JSONObject&) {});
        }
        if (GameObject* score = banner ? banner->FindDeep("Score") : nullptr) {
            const float pvp = gm && gm->player ? gm->player->pvpScore : 0.0f;
            score->GetComponent<Text>()->SetText("PVP Score: " + RaceUtils::FloatText(pvp));
        }
    }
    // Inserted after the win or lose banner and therefore above it. The flag is cleared so that
    // the next showing does not repeat it.
    if (scrapEarned) {
        AddRow(scrapBanner, true);
        scrapEarned = false;
    }
    if (race.playerRace) {
        if (GameManager::instance) {
            GameManager::instance->ShowNextRank(rankedUp);
        }
        // Cleared only here, after both the crowd sound and ShowNextRank have read it.
        rankedUp = false;
    }
    if (GameObject* replay = replayButton.Get()) {
        replay->SetActive(race.winProcessed);
    }
    LayoutRows();
    GameManager::Nav().TutorialTrigger("Results");
}

// Clears the rows, reports a promotion or demotion, moves on after a player's race and hides the
// panel. Silent leaves out only the closing sound.
void RaceResults::Close(bool silent) {
    if (!silent) {
        BettingSounds::PlayClose();
    }
    RemoveRows();
    // The name goes into rich text, so it is escaped to keep any markup characters in it from
    // being read as tags.
    const std::string name = RichText::Escape(GameManager::Nav().ShownHoundName());
    if (promoted > 0) {
        const std::string grade = std::to_string(promoted);
        AchievementMessage::AddMessage("It will now run in Grade " + grade + " races",
                                       name + "\nhas been promoted to Grade " + grade, "", "OK", {},
                                       "", {}, MessageData::kStyleSuccess);
    }
    if (demoted > 0) {
        const std::string grade = std::to_string(demoted);
        AchievementMessage::AddMessage("It now runs in Grade " + grade + " races",
                                       name + "\nhas been demoted to Grade " + grade, "", "OK", {},
                                       "", {}, MessageData::kStyleFailure);
    }
    // loadNextRace is set at each opening and cleared by ReplayRace, so the scene moves on after
    // an ordinary close but not when a replay is starting.
    if (raceData && raceData->playerRace && loadNextRace) {
        Utils::Log("Get next race");
        if (RaceScreen* scene = GameManager::Nav().Race()) {
            scene->GetNextRace();
        }
    }
    // Reset so that closing the panel again does not report the same change twice.
    promoted = 0;
    demoted = 0;
    Owner().SetActive(false);
}

// Starts the replay in the race scene, then closes this panel and the others that would cover it.
void RaceResults::ReplayRace() {
    std::shared_ptr<RaceData> race = raceData;
    if (!race) {
        return;
    }
    Utils::Log("transition from race");
    // Set on the shared record itself, so when Populate shows it again it skips the cash count and
    // the challenge announcement.
    race->isReplay = true;
    Navigation& nav = GameManager::Nav();
    if (RaceScreen* scene = nav.Race()) {
        scene->Replay(race);
    }
    // Must come before Close, which would otherwise fetch the next race while the replay is
    // starting.
    loadNextRace = false;
    Utils::Log("CLOSE RESULTS");
    Close(false);
    Utils::Log("CLOSED RESULTS");
    for (std::string_view panel : {"RaceList", "BettingPanel", "Kennels", "StreetMap"}) {
        if (nav.IsOpen(panel)) {
            nav.Close(panel, true);
        }
    }
}

}  // namespace mw
