/*
 * Runs the betting screen, from finding a race to recording the accepted bet. Init looks for a
 * race in the cache, fetching the programme once if needed, and Show fills the rows, starts the
 * countdown and opens the box. ClickBet turns the ticked boxes into a group and either asks for
 * the next place or passes the combinations to the amount panel. MakeBet checks the stake and
 * sends the request, and MakeBetReturn stores the bet. The groups in betSelections carry over
 * between these steps, so changing the bet type, a failed request and the close of betting all
 * clear them.
 */
#include "betting/BettingPanel.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "betting/BetAmountPanel.h"
#include "betting/BettingPanelRow.h"
#include "betting/BettingPanelRules.h"
#include "betting/BettingPanelView.h"
#include "betting/BettingSlips.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/ArtStyle.h"
#include "engine/controls/Toggle.h"
#include "engine/controls/ToggleGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/services/Analytics.h"
#include "engine/tween/TweenManager.h"
#include "race/RaceData.h"
#include "race/RunnerRaceData.h"
#include "ui/ColumnLayout.h"
#include "ui/CountdownRichText.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

// Both pointers are set by Awake and cleared by OnDestroy, so they are null while no panel exists.
BettingPanel* BettingPanel::current = nullptr;
GameObject* BettingPanel::go = nullptr;

namespace {

void SetText(const WeakRef<Text>& ref, const std::string& text) {
    if (Text* t = ref.Get()) {
        t->SetText(text);
    }
}

}  // namespace

// The panel registers itself and then hides; it stays out of sight until Show activates it.
void BettingPanel::Awake() {
    current = this;
    go = &Owner();
    Owner().SetActive(false);
}

void BettingPanel::OnDestroy() {
    // A newer panel may have put itself into current, and then the older one must leave both
    // pointers alone as it goes.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

void BettingPanel::LateUpdate() {
    const RectTransform* rect = Owner().GetRect();
    if (!rect) {
        return;
    }
    const Vec2 size = rect->Size();
    // The size is compared with the one last laid out, so this check asks for a new layout only
    // after a resize and not on every frame.
    if (size.x != laidOutFor_.x || size.y != laidOutFor_.y) {
        laidOutFor_ = size;
        BettingPanelView::Layout(*this);
    }
}

// The given race is only the starting point of the search: what gets shown is the race the cache
// lookup returns for its ID. With no race given, the search starts from the game's current one.
void BettingPanel::Init(std::shared_ptr<RaceData> selectedRace) {
    Utils::Log("INIT");
    betSelections.clear();
    if (GameObject* box = popup.Get()) {
        // The box is shrunk to nothing here, and the tween in Show brings it up from there.
        BettingPanelView::ScaleBox(*box, 0.0f);
    }
    if (!selectedRace && GameManager::instance) {
        selectedRace = GameManager::instance->currentRace;
    }
    std::shared_ptr<RaceData> next;
    if (selectedRace) {
        Utils::Log("RaceID=" + std::to_string(selectedRace->raceID));
        next = RaceData::GetNextRaceFromCache(selectedRace->raceID, kClosingSeconds);
        Utils::Log("Next RaceID=" + (next ? std::to_string(next->raceID) : std::string("none")));
    }
    // The rows go before the search result is judged, so no runners of an earlier race stay listed
    // while a programme is being fetched.
    DestroyRows();
    if (!next || !next->detailsProcessed) {
        // Without a race to show (none cached ahead, or its details not drawn yet) the
        // programme is fetched and the panel opens on the first race still to come. One fetch
        // per opening, so a programme that cannot be drawn does not ask again and again.
        if (fetching_) {
            // The flag still being set means a fetch was already started and there is still no
            // race to show. Clearing it lets a later opening fetch again.
            fetching_ = false;
            Utils::LogWarning("no upcoming race to bet on");
            return;
        }
        if (GameManager::instance) {
            fetching_ = true;
            // A failed request clears the flag too; otherwise the next opening would take the
            // fetch as already made and give up.
            GameManager::instance->RequestAPI(
                *this, "getRaces.php", [this](const JSONObject& result) { GotRaces(result); },
                [this] { fetching_ = false; }, false, std::nullopt, true);
        }
        return;
    }
    fetching_ = false;
    // This is reached only with a race that can be shown. After the early returns above, raceData
    // still holds the previous race, from which Reload and NextRace search on.
    raceData = std::move(next);
    Show();
}

void BettingPanel::GotRaces(const JSONObject& result) {
    if (!json::Has(result, "races")) {
        fetching_ = false;
        return;
    }
    const int64_t t = RaceData::ProgrammeTime(result);
    std::shared_ptr<RaceData> first;
    for (const auto& record : RaceData::CacheProgramme(result)) {
        // Of the races that start after the programme's own time, the one with the lowest ID wins,
        // whatever their order: with 12, 10 and 11, of which 10 has already started, the result is
        // 11.
        if (record->raceTime > t && (!first || record->raceID < first->raceID)) {
            first = record;
        }
    }
    if (!first) {
        fetching_ = false;
        Utils::LogWarning("no upcoming race to bet on");
        return;
    }
    Init(first);  // fetching_ is still set: no second fetch from here
}

void BettingPanel::InitCurrentRace() {
    Init(GameManager::instance ? GameManager::instance->currentRace : nullptr);
}

void BettingPanel::Reload() {
    Init(raceData);
}

void BettingPanel::Show() {
    Owner().SetActive(true);
    Owner().SetAsLastSibling();
    // This is reset before Populate, because the hint and the button label set from there depend
    // on it; a value left over from the last race would show the new one as closed.
    bettingClosed = false;
    Populate();
    UpdateBetSlips();
    if (Text* t = clockText.Get()) {
        t->color = ArtStyle::kAccent;
    }
    if (CountdownRichText* c = clock.Get()) {
        // The callback runs at some later time, when the panel may be gone, so it holds a weak
        // reference. The race is held by shared pointer and compared by identity.
        WeakRef<BettingPanel> self(this);
        const std::shared_ptr<RaceData> shown = raceData;
        c->successCallback = [self, shown] {
            // A countdown of a race no longer shown has nothing to close.
            if (BettingPanel* p = self.Get(); p && p->raceData == shown) {
                p->ShowBettingClosed();
            }
        };
        c->StartCountdown(static_cast<int32_t>(BettingClosesAt()));
    }
    if (GameObject* box = popup.Get()) {
        // The box could be destroyed while it is still growing, so each step of the tween looks it
        // up again.
        WeakRef<GameObject> target(box);
        GetEngine().Tweens().Start(box->Id(), "popup", 0.0f, 1.0f, kPopupSeconds, Easing::CubicOut,
                                   [target](float s) {
                                       if (GameObject* o = target.Get()) {
                                           BettingPanelView::ScaleBox(*o, s);
                                       }
                                   });
    }
    GameManager::Nav().TutorialTrigger("Betting");
}

// A missing switch counts as off, which gives the simple rows.
bool BettingPanel::FormOn() const {
    const Toggle* t = formSwitch.Get();
    return t && t->IsOn();
}

int BettingPanel::Columns() const {
    if (FormOn()) {
        return 1;
    }
    const GameObject* box = popup.Get();
    const Vec2 size = box && box->GetRect() ? box->GetRect()->Size() : Vec2{};
    // A box more than twice as wide as it is high gets four columns: 1300 by 600 passes (1300 >
    // 1200), while 1200 by 600 stays at three. Without a box both sides are 0 and the answer is
    // three.
    return size.x > 2.0f * size.y ? 4 : 3;
}

void BettingPanel::Populate() {
    Utils::Log("POPULATED");
    if (!raceData) {
        return;
    }
    SetText(raceNumberText,
            "<b>#" + Utils::PadRaceNo(std::to_string(raceData->shortRaceID)) + "</b>");
    SetText(placeText, "<b>" + raceData->location + "</b>");
    SetText(distanceText, std::to_string(raceData->raceLength) + "m");
    SetText(gradeText, raceData->GetGrade());
    const bool wet = raceData->trackCondition == 1;
    if (GameObject* o = wetIcon.Get()) {
        o->SetActive(wet);
    }
    if (GameObject* o = dryIcon.Get()) {
        o->SetActive(!wet);
    }
    // After Init the list is already empty, but clearing it here as well keeps a repeated Populate
    // from listing the runners twice.
    DestroyRows();
    GameObject* container = rowContainer.Get();
    if (container) {
        const bool detailed = FormOn();
        for (const auto& entry : raceData->barriers) {
            // Empty entries get no row, so rows_ can be shorter than the barriers, and a position
            // in it is not a barrier number. The row's name is taken from the entry for that
            // reason.
            if (!entry) {
                continue;
            }
            BettingPanelRow* row = detailed ? BettingPanelView::MakeDetailedRow(*container)
                                            : BettingPanelView::MakeSimpleRow(*container);
            row->Show(entry);
            row->Owner().SetName("Row" + std::to_string(entry->barrier));
            rows_.emplace_back(row);
        }
    }
    BettingPanelView::Layout(*this);
    // The odds come last because they are written into the rows just built. The call also drops
    // the groups picked so far.
    DisplayOdds();
}

void BettingPanel::LayoutRows() {
    GameObject* viewport = rowViewport.Get();
    ColumnLayout* grid = rowGrid.Get();
    if (!viewport || !grid) {
        return;
    }
    const Vec2 area = viewport->GetRect()->Size();
    const int columns = Columns();
    const bool detailed = FormOn();
    const int count = static_cast<int>(rows_.size());
    // The division rounds up so that a part-filled line counts: 10 rows in 3 columns give (10 + 2)
    // / 3 = 4 lines.
    const int lines = count == 0 ? 0 : (count + columns - 1) / columns;
    grid->cols = columns;
    const float width =
        (area.x - grid->hGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    // Simple rows share the height out (within reason); detailed rows keep theirs and scroll.
    const bool narrow = !detailed && width < BettingPanelView::kNarrowRow;
    float height = detailed ? BettingPanelView::kDetailedRowHeight : 150.0f;
    if (!detailed && lines > 0) {
        const float fit =
            (area.y - grid->vGap * static_cast<float>(lines - 1)) / static_cast<float>(lines);
        // The even share is capped first and the minimum applied last, so the minimum wins when
        // space is short. With 600 units, 4 lines and a gap of 10, the share is (600 - 30) / 4 =
        // 142.5, yet narrow rows still get 150 and together run past the viewport.
        height = std::fmax(narrow ? 150.0f : 96.0f,
                           std::fmin(BettingPanelView::MaxRowHeight(narrow), fit));
    }
    for (const auto& ref : rows_) {
        BettingPanelRow* row = ref.Get();
        if (!row) {
            continue;
        }
        if (!detailed) {
            BettingPanelView::ArrangeSimpleRow(*row, narrow);
        } else {
            BettingPanelView::ArrangeDetailedRow(*row, width);
        }
        RectTransform* r = row->Owner().GetRect();
        r->SetSizeDelta({r->SizeDelta().x, height});
    }
    grid->FitToParentContainer();
}

// The name of the active toggle's object is the bet type's selector. With no toggle on, the last
// chosen type stays in force.
std::string BettingPanel::ActiveSelector() const {
    if (const ToggleGroup* g = betTypes.Get()) {
        if (const Toggle* t = g->ActiveToggle()) {
            return t->Owner().Name();
        }
    }
    return betTypeSelected;
}

void BettingPanel::DisplayOdds() {
    SelectBetType(ActiveSelector());
}

// This also serves as a reset: even when the type is unchanged, it drops the groups, restores the
// hint and button of the first step and refreshes the odds. MakeBet and MakeBetReturn count on
// that through DisplayOdds.
void BettingPanel::SelectBetType(const std::string& selector) {
    if (selector != betTypeSelected) {
        betTypeSelected = selector;
        Utils::Log("Bet type selected: " + betTypeSelected);
    }
    betSelections.clear();
    ShowPicks();
    if (const auto* type = BettingPanelRules::Find(betTypeSelected)) {
        SetText(hintText, std::string(type->hint));
        ShowBetButton(type->button);
    }
    for (const auto& ref : rows_) {
        if (BettingPanelRow* row = ref.Get()) {
            row->ShowOdds(betTypeSelected);
        }
    }
    // This comes after the type's own hint so that the closed notice is the one that stays.
    if (bettingClosed) {
        SetText(hintText, kClosedHint);
    }
}

// Once betting is closed the label passed in is ignored, which is why ShowBettingClosed can pass
// an empty one.
void BettingPanel::ShowBetButton(std::string_view label) {
    SetText(betButtonText, "<b>" + std::string(bettingClosed ? "NEXT RACE" : label) + "</b>");
}

void BettingPanel::ShowPicks() {
    Text* t = picksText.Get();
    if (!t) {
        return;
    }
    const int32_t code = BettingPanelRules::TypeCode(betTypeSelected);
    // Only the bets picked place by place show this line, and the index of a group is its place:
    // the first group is 1st, the second 2nd. It goes away when the groups are cleared or betting
    // closes.
    const bool building = (code == BetData::kExacta || code == BetData::kTrifecta) &&
                          !betSelections.empty() && !bettingClosed;
    std::string text;
    if (building) {
        static constexpr const char* kPlaces[] = {"1st", "2nd", "3rd"};
        for (size_t i = 0; i < betSelections.size() && i < 3; ++i) {
            text += (i > 0 ? "     " : "") + std::string("<b>") + kPlaces[i] + ":</b> " +
                    betSelections[i].ConvertSelectionToString(false);
        }
    }
    t->SetText(text);
    // The text is set in any case, but a new layout is needed only when the line appears or
    // disappears.
    if (t->Owner().ActiveSelf() != building) {
        t->Owner().SetActive(building);
        // The line takes room from the rows (or, on a tall screen, adds to the box).
        BettingPanelView::Layout(*this);
    }
}

// Without a race the result is 0; otherwise it is the start time less the closing margin, in the
// same unit as raceTime.
int64_t BettingPanel::BettingClosesAt() const {
    return raceData ? raceData->raceTime - kBetsCloseBeforeStart : 0;
}

void BettingPanel::ShowBettingClosed() {
    if (bettingClosed || !raceData) {
        return;
    }
    Utils::Log("Betting closed on race " + std::to_string(raceData->raceID));
    // The flag has to be set before ShowPicks and ShowBetButton run below, since both read it. It
    // also makes a second call return at the top.
    bettingClosed = true;
    // A stake being chosen for this race can no longer be placed.
    if (BetAmountPanel* stake = BetAmountPanel::current; stake && stake->Owner().ActiveSelf()) {
        stake->Close(false);
    }
    betSelections.clear();
    ShowPicks();
    for (const auto& ref : rows_) {
        if (BettingPanelRow* row = ref.Get()) {
            row->SetTicked(false);
            if (Toggle* t = row->tick.Get()) {
                t->SetInteractable(false);
            }
        }
    }
    if (Text* t = clockText.Get()) {
        t->SetText(kClosedText);
        t->color = ArtStyle::kDanger;
    }
    SetText(hintText, kClosedHint);
    ShowBetButton("");
}

// The search starts from the race just closed; if the cache has none to show after it, Init
// fetches the programme.
void BettingPanel::NextRace() {
    Utils::Log("Next race to bet on");
    Init(raceData);
}

// ClickBet uses this to take back the group it has just added, leaving earlier places as they
// were. With no groups it only refreshes the line.
void BettingPanel::DropLastGroup() {
    if (!betSelections.empty()) {
        betSelections.pop_back();
    }
    ShowPicks();
}

void BettingPanel::ClickBet() {
    if (!raceData) {
        return;
    }
    if (bettingClosed) {
        NextRace();
        return;
    }
    std::vector<int32_t> boxes;
    for (const auto& ref : rows_) {
        const BettingPanelRow* row = ref.Get();
        if (row && row->IsTicked()) {
            boxes.push_back(row->box);
        }
    }
    if (boxes.empty()) {
        return;
    }
    // This is only a first count of the ticked boxes; a completed bet replaces it with the number
    // of combinations further down.
    totalSelection = static_cast<int64_t>(boxes.size());
    // The boxes are moved into the new group, so from here on their number has to be read from
    // betSelections.
    betSelections.emplace_back(raceData->raceID, raceData->shortRaceID, std::move(boxes));
    const int32_t code = BettingPanelRules::TypeCode(betTypeSelected);
    ShowPicks();
    // An exacta takes two presses: the first group stops here and asks for second place, and the
    // second goes on to the stake.
    if (code == BetData::kExacta && betSelections.size() == 1) {
        SetText(hintText, std::string(BettingPanelRules::kSecondHint));
        ShowBetButton("BET");
        return;
    }
    // A trifecta takes three presses. After the first the button reads NEXT with the hint for
    // second place, after the second it reads BET with the hint for third, and the third goes on.
    if (code == BetData::kTrifecta && betSelections.size() < 3) {
        const bool second = betSelections.size() == 1;
        SetText(hintText, std::string(second ? BettingPanelRules::kSecondHint
                                             : BettingPanelRules::kThirdHint));
        ShowBetButton(second ? "NEXT" : "BET");
        return;
    }
    Utils::Log("BET TYPE SELECTED=" + betTypeSelected);
    // The size is kept because DropLastGroup removes the group before the size is tested again at
    // the end.
    const size_t lastSize = betSelections.back().barriers.size();
    if (lastSize < BettingPanelRules::BoxesNeeded(code)) {
        // Too few boxes for a boxed bet: nothing happens.
        DropLastGroup();
        return;
    }
    totalSelection = BettingPanelRules::Combinations(code, betSelections);
    Utils::Log(betTypeSelected + " total Selection=" + std::to_string(totalSelection));
    selectionString = BetSelection::ConvertSelectionsToString(betSelections, true);
    // The groups stay in betSelections while the stake is chosen, since MakeBet checks their
    // number and sends them.
    if (totalSelection > 0) {
        if (BetAmountPanel::current) {
            BetAmountPanel::current->Init(static_cast<int>(totalSelection), selectionString);
        }
        return;
    }
    DropLastGroup();
    // A single box that makes no combination is dropped silently, while two or more bring up the
    // message. Either way the earlier groups remain, so only the last place has to be picked
    // again.
    if (lastSize > 1) {
        GameMessage::AddMessage(std::string(BettingPanelRules::kNotPossible), "", "", "OK", {}, "",
                                {});
    }
}

// True means that the request was sent, not that the bet was accepted; the answer comes later
// through the callbacks. Each false return happens before anything is sent.
bool BettingPanel::MakeBet(double amount) {
    if (bettingClosed) {
        return false;
    }
    const int32_t code = BettingPanelRules::TypeCode(betTypeSelected);
    // The number of groups must match the type exactly, so a missing group is refused just like an
    // extra one.
    if (betSelections.size() != BettingPanelRules::GroupsNeeded(code)) {
        GameMessage::AddMessage(std::string(BettingPanelRules::kTooManyGroups), "Error", "", "OK",
                                {}, "", {});
        return false;
    }
    Player* player = GameManager::ThePlayer();
    if (!player || !raceData) {
        return false;
    }
    // A stake per combination is a whole amount that fits the bet record.
    if (!(amount >= 1.0 && amount <= static_cast<double>(std::numeric_limits<int32_t>::max()))) {
        // NaN ends up here as well: it fails both comparisons, and the range test is negated.
        Utils::Log("invalid bet amount");
        return false;
    }
    newBet = BetData();
    // The cast drops any fraction, so 2.9 becomes a stake of 2.
    newBet.betAmount = static_cast<int32_t>(amount);
    newBet.betType = code;
    newBet.selections = betSelections;
    // The stake applies to every combination: 6 combinations at 50 make 300, and with 250
    // remaining the check below refuses the bet. The multiplication is done in 64 bits, as the
    // product can exceed the 32-bit stake's range.
    newBet.betTotalAmount = totalSelection * static_cast<int64_t>(newBet.betAmount);
    newBet.claimed = false;
    newBet.winning = false;
    Utils::Log("CREATING BETINFO");
    const int64_t remaining = player->BetsRemaining();
    if (remaining < newBet.betTotalAmount) {
        GameMessage::AddMessage(BettingPanelRules::LimitMessage(player->RankBetLimit(), remaining),
                                "", "", "OK", {}, "", {});
        return false;
    }
    newBet.CreateBetInfo(*raceData);
    Utils::Log("FINISHED CREATING BETINFO");
    // A refused or failed bet must not leave its groups behind: the next BET would add to them
    // and be refused as a bet with too many groups. The ticks stay for a retry.
    auto forget = [this] { DisplayOdds(); };
    GameManager::instance->RequestAPI(
        *this,
        BettingPanelRules::BetRequest(raceData->raceID, code, betSelections, newBet.betAmount),
        [this, forget](const JSONObject& result) {
            // An answer without this key is a refusal and is treated like a request that failed.
            if (json::Has(result, "success")) {
                MakeBetReturn(result);
            } else {
                forget();
            }
        },
        forget, true, std::nullopt, true);
    return true;
}

// This completes the newBet that MakeBet filled in before sending, so nothing may overwrite that
// member until the answer has arrived.
void BettingPanel::MakeBetReturn(const JSONObject& result) {
    GameManager* gm = GameManager::instance;
    Player* player = GameManager::ThePlayer();
    if (!gm || !player) {
        return;
    }
    const bool form = FormOn();
    if (gm->Services().analytics) {
        JSONObject fields = JSONObject::object();
        fields["type"] = newBet.betType;
        fields["amount"] = newBet.betTotalAmount;
        gm->Services().analytics->Event(form ? "FormBetPlaced" : "BetPlaced", fields);
    }
    // The "success" value is the new bet's ID rather than a mere flag, and it becomes the key in
    // the player's bets.
    newBet.betID = json::GetInt64(result, "success");
    player->bets[newBet.betID] = newBet;
    if (GameMessage::IsShown()) {
        WeakRef<BettingPanel> self(this);
        // The handler already on the message's button is copied and run first, so the button keeps
        // its own effect and the highlight follows it.
        auto previous = GameMessage::currentMsg.button1Func;
        GameMessage::currentMsg.button1Func = [self, previous] {
            if (previous) {
                previous();
            }
            if (BettingPanel* p = self.Get()) {
                p->HighlightBetSlips();
            }
        };
    }
    Utils::Log("SAVE PLAYER");
    // Saving comes after the bet has been added, so that the saved player includes it.
    player->Save();
    Utils::Log("Added bet, total bets = " + std::to_string(player->bets.size()));
    // The ticks are cleared only once the bet is accepted; DisplayOdds then clears the groups, and
    // the slip count takes in the new bet.
    for (const auto& ref : rows_) {
        if (BettingPanelRow* row = ref.Get()) {
            row->SetTicked(false);
        }
    }
    DisplayOdds();
    UpdateBetSlips();
}

void BettingPanel::UpdateBetSlips() {
    size_t open = 0;
    if (const Player* player = GameManager::ThePlayer()) {
        for (const auto& [id, bet] : player->bets) {
            // Only unclaimed bets count: five bets with two claimed show as 3, and without a
            // player the count is 0.
            open += bet.claimed ? 0 : 1;
        }
    }
    SetText(betSlipsText, "<b>BET SLIPS(" + std::to_string(open) + ")</b>");
}

void BettingPanel::HighlightBetSlips() {
    UIImage* image = betSlipsHighlight.Get();
    if (!image) {
        return;
    }
    image->Owner().SetActive(true);
    image->color = Color(1.0f, 0.9f, 0.6f, 0.0f);
    WeakRef<UIImage> target(image);
    GetEngine().Tweens().Start(
        image->Owner().Id(), "BetSlipHighlight", 0.0f, 1.0f, kHighlightSeconds, Easing::Linear,
        [target](float progress) {
            if (UIImage* i = target.Get()) {
                // The sine turns the even progress into a single pulse: 0 at the start, full at
                // the halfway point and almost 0 again at the end, after which the image is
                // hidden.
                i->color.a = std::sin(progress * 3.14f);
            }
        },
        [target] {
            if (UIImage* i = target.Get()) {
                i->Owner().SetActive(false);
            }
        });
}

void BettingPanel::Close() {
    Owner().SetActive(false);
    if (CountdownRichText* c = clock.Get()) {
        // Close does not stop the countdown, so its callback is removed to keep it from closing
        // betting on a hidden panel. raceData is kept, and Reload can start from it.
        c->successCallback = nullptr;
    }
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    betSelections.clear();
    DestroyRows();
}

// Unlike ClickBetSlips, this closes the panel first, which discards the groups and the rows.
void BettingPanel::ClickRaces() {
    Close();
    GameManager::Nav().Open("RaceList");
}

void BettingPanel::ClickBetSlips() {
    GameManager::Nav().Open("BettingSlips");
}

void BettingPanel::DestroyRows() {
    for (const auto& ref : rows_) {
        if (BettingPanelRow* row = ref.Get()) {
            // Gone from finds at once; the object itself goes at the end of the frame.
            row->Owner().SetName("DestroyedRow");
            row->Owner().SetActive(false);
            row->Owner().Destroy();
        }
    }
    // The list is emptied at once, so later loops over rows_ do not touch rows that are still
    // waiting for removal.
    rows_.clear();
}

}  // namespace mw
