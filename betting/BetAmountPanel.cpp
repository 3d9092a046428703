#include "betting/BetAmountPanel.h"

#include <algorithm>
#include <limits>

#include "betting/BettingPanel.h"
#include "betting/BettingPanelArt.h"
#include "betting/BettingPanelRules.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "json/JSONObject.h"
#include "race/RaceData.h"
#include "ui/SoundEffectPlayer.h"
#include "ui/TextFit.h"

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

void BetAmountPanel::Init(int multiplierIn, std::string selection) {
    multiplier = std::max(1, multiplierIn);
    BettingPanel* betting = BettingPanel::current;
    const Player* player = GameManager::instance ? GameManager::instance->player.get() : nullptr;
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
    if (Slider* s = slider.Get()) {
        s->SetWholeNumbers(true);
        s->SetRange(static_cast<float>(smallestStake), static_cast<float>(largestStake));
        s->SetValue(static_cast<float>(smallestStake), false);
    }
    if (TextField* f = field.Get()) {
        f->SetText(std::to_string(smallestStake));
    }
    ShowTotal();
    BettingPanelArt::PopOpen(Owner(), popup.Get());
}

void BetAmountPanel::SliderChanged(float value) {
    if (TextField* f = field.Get()) {
        f->SetText(std::to_string(static_cast<int64_t>(value)));
    }
    ShowTotal();
}

void BetAmountPanel::FieldChanged(const std::string& text) {
    const std::string digits = DigitsOnly(text);
    if (digits != text) {
        if (TextField* f = field.Get()) {
            f->SetText(digits);
        }
    }
    ShowTotal();
}

namespace {

BettingPanelRules::StakeCheck Check(const std::optional<int64_t>& stake, int multiplier) {
    const Player* player = GameManager::instance ? GameManager::instance->player.get() : nullptr;
    if (!player) {
        return BettingPanelRules::StakeCheck::Empty;
    }
    return BettingPanelRules::CheckStake(stake, multiplier, player->cash, player->BetsRemaining());
}

}  // namespace

void BetAmountPanel::ShowTotal() {
    Text* t = totalText.Get();
    const TextField* f = field.Get();
    if (!t || !f) {
        return;
    }
    // The total of what is typed, also when it cannot be placed: the note says why.
    const auto stake = ReadDigits(f->GetText());
    t->SetText("<b><sprite=0>" +
               Utils::NiceNumber(static_cast<int64_t>(multiplier) * stake.value_or(0)) + "</b>");
    if (totalSize_ == 0.0f) {
        totalSize_ = t->fontSize;  // the art's size, for totals that fit
    }
    TextFit::ShrinkToWidth(*t, totalSize_, t->GetRect()->Size().x);
    if (Text* note = noteText.Get()) {
        const Player* player =
            GameManager::instance ? GameManager::instance->player.get() : nullptr;
        note->SetText(player ? BettingPanelRules::StakeNote(Check(stake, multiplier), multiplier,
                                                            player->cash, player->BetsRemaining())
                             : std::string());
    }
}

void BetAmountPanel::MakeBet() {
    const TextField* f = field.Get();
    const auto stake = f ? ReadDigits(f->GetText()) : std::nullopt;
    const auto check = Check(stake, multiplier);
    // Over the bet limit goes on: the betting panel says so in its own box.
    if (check != BettingPanelRules::StakeCheck::Ok &&
        check != BettingPanelRules::StakeCheck::OverLimit) {
        Utils::Log("invalid bet amount");
        ShowTotal();
        return;
    }
    const auto amount = ReadAmount(f->GetText());
    if (!amount) {
        Utils::Log("invalid bet amount");
        return;
    }
    if (BettingPanel::current && BettingPanel::current->MakeBet(static_cast<double>(*amount))) {
        Close(true);
    }
}

void BetAmountPanel::Close(bool closedByAffirmative) {
    Owner().SetActive(false);
    if (closedByAffirmative) {
        return;
    }
    if (BettingPanel* betting = BettingPanel::current) {
        betting->DropLastGroup();
    }
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
}

std::optional<int32_t> BetAmountPanel::ReadAmount(const std::string& text) {
    const std::string digits = DigitsOnly(text);
    if (digits.empty() || digits != text) {
        return std::nullopt;
    }
    int64_t value = 0;
    if (digits.size() > 10 || !json::ParseInt64(digits, value) || value <= 0 ||
        value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<int64_t> BetAmountPanel::ReadDigits(const std::string& text) {
    const std::string digits = DigitsOnly(text);
    if (digits.empty()) {
        return std::nullopt;
    }
    // The field holds at most 10 digits; more would still read as a stake past any cash.
    int64_t value = 0;
    if (digits.size() > 18 || !json::ParseInt64(digits, value)) {
        return std::numeric_limits<int64_t>::max() / 1024;
    }
    return value;
}

std::string BetAmountPanel::DigitsOnly(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out += c;
        }
    }
    return out;
}

}  // namespace mw
