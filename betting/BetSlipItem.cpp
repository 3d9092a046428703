/*
 * Shows one bet slip and settles it when tapped. Init fills the slip from the player's record;
 * Click then turns away bets that are not paying yet, marks a locally known loss at once and asks
 * the server about the rest. The reply goes through PayoutReturned to MarkWon or MarkLost, or to
 * SettleWithoutSlip when the slip is gone or shows another bet by then. The record's claimed flag
 * guards these paths against settling twice, and asking_ keeps a slip to one open request.
 */
#include "betting/BetSlipItem.h"

#include <algorithm>
#include <string>

#include "betting/BettingSlips.h"
#include "betting/BettingSounds.h"
#include "betting/CashCounter.h"
#include "betting/CoinShower.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/GameSettings.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/ArtStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Text.h"
#include "engine/services/Haptics.h"
#include "engine/tween/TweenManager.h"
#include "race/BetData.h"
#include "race/ReplyRange.h"

namespace mw {

namespace {

// Settles the record by its id alone, with no slip to draw on. It does for the data what
// PayoutReturned and MarkWon do: payout, flags, cash count, rank and save. A payout of 0 is
// recorded as a claimed loss.
void SettleWithoutSlip(int64_t id, int64_t payout, bool rankup) {
    Player* player = GameManager::ThePlayer();
    if (!player) {
        return;
    }
    auto it = player->bets.find(id);
    if (it == player->bets.end() || it->second.claimed) {
        return;
    }
    BetData& bet = it->second;
    bet.betAmountWon = payout;
    bet.claimed = true;
    bet.winning = payout > 0;
    if (payout > 0) {
        CashCounter::CountUp("Cash" + std::to_string(id), payout);
        if (GameManager::instance) {
            GameManager::instance->ShowNextRank(rankup);
        }
    }
    player->Save();
}

// Sets the text as large as it fits on its one line, from `largest` down to `smallest` (where
// it is cut, as a last resort).
void FitOnOneLine(Text& text, float largest, float smallest) {
    const TextOverflow keep = text.overflow;
    text.overflow = TextOverflow::Overflow;  // measure the whole text
    text.fontSize = largest;
    const float width = text.GetRect() ? text.GetRect()->Size().x : 0.0f;
    while (text.fontSize > smallest && text.ContentSize().x > width) {
        // Steps down by 2 and stops exactly at smallest: with a limit of 22, 23 goes to 22 and not
        // 21. A text without a rect has width 0, so any content shrinks all the way.
        text.fontSize = std::max(smallest, text.fontSize - 2.0f);
    }
    text.overflow = keep;
}

}  // namespace

// Looked up on each call instead of kept, since the record can leave the player's bets while the
// slip lives.
BetData* BetSlipItem::Bet() const {
    Player* player = GameManager::ThePlayer();
    if (!player) {
        return nullptr;
    }
    auto it = player->bets.find(betID);
    return it == player->bets.end() ? nullptr : &it->second;
}

void BetSlipItem::Init() {
    Owner().SetActive(true);
    const BetData* bet = Bet();
    if (!bet) {
        return;
    }
    if (Text* t = slipText.Get()) {
        t->SetText(bet->betInfo);
    }
    // The slip grows with its text: one line per hound or per combination line.
    const auto lines = 1 + std::count(bet->betInfo.begin(), bet->betInfo.end(), '\n');
    // Three lines give 84 + 3 × 34 + 104 = 290 units.
    Owner().GetRect()->SetSizeDelta(
        {BettingSlips::kSlipWidth,
         kTopArea + kLineHeight * static_cast<float>(lines) + kBottomArea});
    if (Text* h = headerText.Get()) {
        h->SetText("<b>" + bet->betHeader + "</b>");
    }
    if (Graphic* b = background.Get()) {
        // The same test as in Click: for a race starting at 1000 the slip is grey through 1029 and
        // paper from 1030.
        b->color = Utils::GetSyncTime() < bet->betRaceTime + kPayDelay ? kNotPaying : kPaper;
    }
    SetInk(kInk);
    // A slip starts unsettled, so whatever an earlier result showed is hidden; references that are
    // not set are skipped.
    for (auto* part : {resultLabel.Get() ? &resultLabel->Owner() : nullptr,
                       wonAmountText.Get() ? &wonAmountText->Owner() : nullptr, coinDisplay.Get(),
                       resultPlate.Get()}) {
        if (part) {
            part->SetActive(false);
        }
    }
}

void BetSlipItem::SetInk(Color color) {
    if (Text* t = slipText.Get()) {
        t->color = color;
    }
    if (Text* h = headerText.Get()) {
        h->color = color;
    }
}

void BetSlipItem::Click() {
    BetData* bet = Bet();
    if (!bet || bet->claimed || asking_) {
        return;
    }
    Utils::Log("betslipscript version 1.1");
    Utils::Log("BET CLICKED" + std::to_string(bet->betID));
    const int64_t now = Utils::GetSyncTime();
    if (now < bet->betRaceTime + kPayDelay) {
        GameMessage::AddMessage("Race not paying yet", "", "", "OK", {}, "", {}, false);
        return;
    }
    Utils::Log("brt=" + std::to_string(bet->betRaceTime) + "30");
    Utils::Log("now=" + std::to_string(now) + "30");
    const bool known = bet->HasResult();
    Utils::Log(std::string("hasResult=") + (known ? "true" : "false"));
    // Only a loss is settled from the local result. A win goes to the server too, since the payout
    // comes from its reply.
    if (known && !bet->CheckWinner()) {
        MarkLost(*bet);
        Utils::Log("Bet lost");
        return;
    }
    Utils::Log("Bet won or don't have result");
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    // Set after the last early return, as only the two callbacks below clear it.
    asking_ = true;
    // The reply can come after the slip is destroyed or given another betID, so the callbacks hold
    // a weak reference and the id that was asked about.
    WeakRef<BetSlipItem> self = this;
    const int64_t id = betID;
    gm->RequestAPI(
        "getBetWin.php?betID=" + std::to_string(id),
        [self, id](const JSONObject& reply) {
            BetSlipItem* slip = self.Get();
            if (slip) {
                slip->asking_ = false;
            }
            // Without a payout the bet stays unclaimed, and as asking_ is already cleared the
            // player can tap again.
            if (!json::Has(reply, "payout")) {
                return;
            }
            const int64_t payout = ReplyRange::kCash.Read(reply, "payout");
            // Only the key's presence counts, whatever its value.
            const bool rankup = json::Has(reply, "rankup");
            if (slip && slip->betID == id) {
                slip->PayoutReturned(payout, rankup);
                return;
            }
            // The panel closed meanwhile: the server has settled the bet, so the record and the
            // cash follow it all the same.
            SettleWithoutSlip(id, payout, rankup);
        },
        [self] {
            if (BetSlipItem* slip = self.Get()) {
                slip->asking_ = false;
            }
        },
        false, std::nullopt, true);
}

void BetSlipItem::PayoutReturned(int64_t payout, bool rankup) {
    BetData* bet = Bet();
    // A bet settled already is never paid twice (the server repeats the payout of a claimed
    // bet).
    if (!bet || bet->claimed) {
        return;
    }
    bet->betAmountWon = payout;
    if (payout <= 0) {
        MarkLost(*bet);
    } else {
        MarkWon(*bet, payout, rankup);
    }
    // Saved after the marking, so the claimed flag and the payout are written together.
    if (Player* player = GameManager::ThePlayer()) {
        player->Save();
    }
}

void BetSlipItem::MarkLost(BetData& bet) {
    bet.claimed = true;
    bet.winning = false;
    if (GameObject* coins = coinDisplay.Get()) {
        coins->SetActive(false);
    }
    SetInk(kSettledInk);
    if (Text* label = resultLabel.Get()) {
        label->SetText("<b>LOST</b>");
        label->color = kLostColor;
        label->Owner().SetActive(true);
    }
    // BetSlipsView builds the label inside the plate, so both must be active for the word to show.
    if (GameObject* plate = resultPlate.Get()) {
        plate->SetActive(true);
    }
    if (BettingSlips* panel = BettingSlips::current) {
        panel->sounds.Play(BettingSounds::kBetLost);
    }
}

void BetSlipItem::MarkWon(BetData& bet, int64_t payout, bool rankup) {
    bet.claimed = true;
    bet.winning = true;
    if (GameObject* coins = coinDisplay.Get()) {
        coins->SetActive(true);
    }
    if (Text* label = resultLabel.Get()) {
        label->SetText("<b>WON</b>");
        label->color = kWonColor;
    }
    SetInk(kSettledInk);
    if (Text* label = resultLabel.Get()) {
        label->Owner().SetActive(true);
    }
    if (GameObject* plate = resultPlate.Get()) {
        plate->SetActive(true);
    }
    if (Text* won = wonAmountText.Get()) {
        won->SetText("<b><sprite=0>" + Utils::NiceNumber(payout) + "</b>");
        // Needs the text set first, as the fit measures it. Starting from the heading size undoes
        // any earlier shrinking.
        FitOnOneLine(*won, ArtStyle::kHeadingSize, kSmallestType);
        // Shown again so its pop starts over.
        GameObject& o = won->Owner();
        o.SetActive(false);
        o.SetActive(true);
        // The tween can outlast the slip, so it holds a weak reference. It scales the amount from
        // 0.2 to full size, with BackOut going a little past 1 before it settles.
        WeakRef<GameObject> target(&o);
        GetEngine().Tweens().Start(o.Id(), "WonPop", 0.2f, 1.0f, 0.5f, Easing::BackOut,
                                   [target](float s) {
                                       if (GameObject* t = target.Get()) {
                                           t->GetRect()->SetLocalScale({s, s});
                                       }
                                   });
    }
    if (GameManager::instance) {
        GameManager::instance->ShowNextRank(rankup);
    }
    CashCounter::CountUp("Cash" + std::to_string(bet.betID), payout);
    BettingSlips* panel = BettingSlips::current;
    if (CoinShower* shower = panel ? panel->coinShower.Get() : nullptr) {
        shower->Play();
    }
    if (panel) {
        panel->sounds.Play(BettingSounds::kBetWon);
    }
    // The coin shower's haptic, when vibrations are on.
    GameManager::Nav().PlayHaptic(Haptics::Preset::Success);
}

}  // namespace mw
