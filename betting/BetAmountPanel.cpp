/*
 * Asks for the stake of one bet and passes it to the betting panel. Init works out the smallest
 * and largest stake from the player's cash, remaining bets and the multiplier, then opens the
 * slider between them, or shows a message when no stake is possible. ShowTotal and MakeBet judge
 * the typed stake with the same Check, so the note and the confirm button follow one rule. The
 * group being staked lives in BettingPanel: cancelling drops it, confirming keeps it.
 */
#include "betting/BetAmountPanel.h"

#include <algorithm>

#include "betting/BettingPanel.h"
#include "betting/BettingPanelRules.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "race/RaceData.h"

namespace mw {

BetAmountPanel* BetAmountPanel::current = nullptr;
GameObject* BetAmountPanel::go = nullptr;

void BetAmountPanel::Awake() {
    current = this;
    go = &Owner();
    Owner().SetActive(false);
}

void BetAmountPanel::OnDestroy() {
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

// A multiplier under 1 counts as 1. Without a player this stops before it touches the texts or
// opens the panel; without a betting panel the heading gets race 0 and an empty bet type.
void BetAmountPanel::Init(int multiplierIn, std::string selection) {
    multiplier = std::max(1, multiplierIn);
    BettingPanel* betting = BettingPanel::current;
    const Player* player = GameManager::ThePlayer();
    if (!player) {
        return;
    }
    const std::string selector = betting ? betting->betTypeSelected : std::string();
    const int32_t shortID = betting && betting->raceData ? betting->raceData->shortRaceID : 0;
    if (Text* t = headingText.Get()) {
        t->SetText("<b>" + Utils::PadRaceNo(std::to_string(shortID)) + "\n" + selector + "\n" +
                   selection + "</b>");
    }
    Utils::Log("Player cash=" + std::to_string(player->cash));
    largestStake =
        BettingPanelRules::LargestStake(player->cash, player->BetsRemaining(), multiplier);
    if (largestStake <= 0) {
        GameMessage::AddMessage(std::string(BettingPanelRules::kClaimFirst), "Limit Reached", "",
                                "OK",
                                [] {
                                    // Looked up when the callback runs, since the betting panel
                                    // may be gone by then.
                                    if (BettingPanel::current) {
                                        BettingPanel::current->ClickBetSlips();
                                    }
                                },
                                "", {});
        // The group that led here is not part of any bet.
        if (betting) {
            betting->DropLastGroup();
        }
        return;
    }
    if (Text* t = rankText.Get()) {
        t->SetText(BettingPanelRules::RankLine(player->rank, player->RankBetLimit()));
    }
    const int32_t code = BettingPanelRules::TypeCode(selector);
    // With little cash and many combinations the smallest stake can be more than the cash
    // allows; the slider then starts at what it does allow rather than running backwards.
    smallestStake = std::min(BettingPanelRules::SmallestStake(code, player->cash), largestStake);
    // For instance, a smallest stake of 50 with only 20 allowed opens the slider from 20 to 20.
    Open(smallestStake, largestStake, smallestStake, true);
}

namespace {

BettingPanelRules::StakeCheck Check(const std::optional<int64_t>& stake, int multiplier) {
    const Player* player = GameManager::ThePlayer();
    if (!player) {
        // MakeBet lets through only Ok and OverLimit, so without a player nothing is placed.
        return BettingPanelRules::StakeCheck::Empty;
    }
    return BettingPanelRules::CheckStake(stake, multiplier, player->cash, player->BetsRemaining());
}

}  // namespace

void BetAmountPanel::ShowTotal() {
    const TextField* f = field.Get();
    if (!f) {
        return;
    }
    // The total of what is typed, also when it cannot be placed: the note says why.
    const auto stake = ReadDigits(f->GetText());
    ShowTotalOf(stake.value_or(0), false);
    if (Text* note = noteText.Get()) {
        const Player* player = GameManager::ThePlayer();
        note->SetText(player ? BettingPanelRules::StakeNote(Check(stake, multiplier), multiplier,
                                                            player->cash, player->BetsRemaining())
                             : std::string());
    }
}

void BetAmountPanel::MakeBet() {
    const TextField* f = field.Get();
    // ReadDigits rather than ReadAmount, so a number past 32 bits reaches the check as a large
    // stake and not as an empty one.
    const auto stake = f ? ReadDigits(f->GetText()) : std::nullopt;
    const auto check = Check(stake, multiplier);
    // Over the bet limit goes on: the betting panel says so in its own box.
    if (check != BettingPanelRules::StakeCheck::Ok &&
        check != BettingPanelRules::StakeCheck::OverLimit) {
        Utils::Log("invalid bet amount");
        ShowTotal();
        return;
    }
    // Narrows the stake to 32 bits. One over the bet limit, such as 3000000000, can get this far
    // and stops here.
    const auto amount = ReadAmount(f->GetText());
    if (!amount) {
        Utils::Log("invalid bet amount");
        return;
    }
    // The panel closes only when the betting panel returns true; otherwise it stays open with the
    // typed stake.
    if (BettingPanel::current && BettingPanel::current->MakeBet(static_cast<double>(*amount))) {
        Close(true);
    }
}

// The back action comes here with false, so it drops the group just as cancelling does.
void BetAmountPanel::Close(bool closedByAffirmative) {
    Owner().SetActive(false);
    if (closedByAffirmative) {
        return;
    }
    if (BettingPanel* betting = BettingPanel::current) {
        betting->DropLastGroup();
    }
    PlayClose();
}

}  // namespace mw
