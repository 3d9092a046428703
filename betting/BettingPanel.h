#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/math/Vec2.h"
#include "json/JSONObject.h"
#include "race/BetData.h"
#include "race/BetSelection.h"
#include "ui/BackClosable.h"

namespace mw {

class BettingPanelRow;
class ColumnLayout;
class CountdownRichText;
class GameObject;
class RaceData;
class Text;
class Toggle;
class ToggleGroup;
class UIImage;

// Betting on a race of the public programme: the race card with its eight hounds and odds,
// the bet-type selectors, the boxes of each selection group, then the stake panel and the
// bet request. One per scene, reached through current; hidden until Init.
class BettingPanel : public Component, public BackClosable {
public:
    static constexpr float kPopupSeconds = 0.3f;
    static constexpr float kHighlightSeconds = 1.0f;
    // A race starting sooner than this is never offered.
    static constexpr int32_t kClosingSeconds = 10;
    // Betting on the shown race ends this long before its start: the server stops taking bets
    // when it publishes the result seed (5 s before the start by default), and one second more
    // covers the whole-second clock sync and the request's way there.
    static constexpr int32_t kBetsCloseBeforeStart = 6;
    static constexpr const char* kClosedText = "Betting has closed for this race.";
    static constexpr const char* kClosedHint = "Tap NEXT RACE to bet on the next race.";

    static BettingPanel* current;
    static GameObject* go;

    // --- wired by BettingPanelView
    WeakRef<GameObject> popup;  // the box that grows open
    WeakRef<Text> raceNumberText;
    WeakRef<Text> placeText;
    WeakRef<Text> distanceText;
    WeakRef<Text> gradeText;  // the grade badge as an inline sprite
    WeakRef<GameObject> wetIcon;
    WeakRef<GameObject> dryIcon;
    WeakRef<ToggleGroup> betTypes;  // toggles named after the selectors
    WeakRef<Toggle> formSwitch;
    WeakRef<GameObject> rowContainer;  // the scroll content the rows go in
    WeakRef<GameObject> rowViewport;   // its visible area
    WeakRef<ColumnLayout> rowGrid;     // on rowContainer
    WeakRef<Text> clockText;           // when betting on the shown race closes
    WeakRef<CountdownRichText> clock;
    WeakRef<Text> picksText;  // the groups of an exacta or trifecta picked so far
    WeakRef<Text> hintText;
    WeakRef<Text> betButtonText;
    WeakRef<Text> betSlipsText;
    WeakRef<UIImage> betSlipsHighlight;

    // --- state
    std::shared_ptr<RaceData> raceData;
    std::string betTypeSelected = "Win";
    std::vector<BetSelection> betSelections;
    int64_t totalSelection = 0;
    std::string selectionString;
    BetData newBet;
    // The shown race no longer takes bets: BET has become NEXT RACE.
    bool bettingClosed = false;

    // Opens on the first cached race from this one (none: the current race) that starts more
    // than kClosingSeconds from now; fetches the programme when its details are missing.
    void Init(std::shared_ptr<RaceData> selectedRace = nullptr);
    void InitCurrentRace();
    void Reload();
    void Populate();
    void DisplayOdds();
    // DisplayOdds for a selector that has just been switched on (its group may not have
    // switched the previous one off yet).
    void SelectBetType(const std::string& selector);
    void ClickBet();
    // The server time at which betting on the shown race closes here.
    int64_t BettingClosesAt() const;
    // Betting on the shown race has closed: says so, drops what was picked and offers the next
    // race on the bet button.
    void ShowBettingClosed();
    // Opens the panel on the next race still taking bets, with nothing picked.
    void NextRace();
    // Removes the last selection group (a cancelled stake).
    void DropLastGroup();
    // Places the bet for that stake per combination; true when the request was sent.
    bool MakeBet(double amount);
    void Close();
    void CloseFromBack() override { Close(); }
    void ClickRaces();
    void ClickBetSlips();
    void UpdateBetSlips();
    void HighlightBetSlips();

    // The row columns for the current form switch and panel shape.
    int Columns() const;
    // Sizes the rows for the room their scroll area has and puts them in the grid.
    void LayoutRows();
    const std::vector<WeakRef<BettingPanelRow>>& Rows() const { return rows_; }
    bool FormOn() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void GotRaces(const JSONObject& result);
    void MakeBetReturn(const JSONObject& result);
    void DestroyRows();
    void ShowPicks();
    void ShowBetButton(std::string_view label);
    void Show();
    std::string ActiveSelector() const;

    std::vector<WeakRef<BettingPanelRow>> rows_;
    bool fetching_ = false;
    Vec2 laidOutFor_{};
};

}  // namespace mw
