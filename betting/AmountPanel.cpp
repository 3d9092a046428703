#include "betting/AmountPanel.h"

#include <algorithm>
#include <utility>

#include "betting/BetAmountPanel.h"
#include "betting/BettingPanelArt.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

AmountPanel* AmountPanel::current = nullptr;
GameObject* AmountPanel::go = nullptr;

void AmountPanel::Awake() {
    current = this;
    go = &Owner();
    Owner().SetActive(false);
}

void AmountPanel::OnDestroy() {
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

void AmountPanel::Init(int multiplierIn, std::string title, Callback callbackIn, int max,
                       bool inTokensIn) {
    multiplier = multiplierIn == 0 ? 1 : multiplierIn;
    callback = std::move(callbackIn);
    inTokens = inTokensIn;
    if (Text* t = titleText.Get()) {
        t->SetText("<b>" + title + "</b>");
    }
    if (TextField* f = field.Get()) {
        f->SetText("1");
    }
    const Player* player = GameManager::instance ? GameManager::instance->player.get() : nullptr;
    const int64_t balance = !player ? 0 : inTokens ? player->tokens : player->cash;
    // A negative price would turn the division around; such an amount is never affordable.
    top = multiplier > 0 ? balance / multiplier : 0;
    if (max != 0) {
        top = std::min<int64_t>(top, max);
    }
    if (top <= 0) {
        GameMessage::AddMessage(
            inTokens ? "You do not have enough <sprite=1>" : "You do not have enough <sprite=0>",
            "", "", "OK", {}, "", {});
        return;
    }
    if (Slider* s = slider.Get()) {
        s->Owner().SetActive(max > 1);
        s->SetWholeNumbers(true);
        s->SetRange(1.0f, static_cast<float>(top));
        s->SetValue(1.0f, false);
    }
    ShowTotal();
    BettingPanelArt::PopOpen(Owner(), popup.Get());
}

void AmountPanel::SliderChanged(float value) {
    if (TextField* f = field.Get()) {
        f->SetText(std::to_string(static_cast<int64_t>(value)));
    }
    ShowTotal();
}

void AmountPanel::FieldChanged(const std::string& text) {
    const std::string digits = BetAmountPanel::DigitsOnly(text);
    if (digits != text) {
        if (TextField* f = field.Get()) {
            f->SetText(digits);
        }
    }
    ShowTotal();
}

void AmountPanel::ShowTotal() {
    Text* t = totalText.Get();
    const TextField* f = field.Get();
    if (!t || !f) {
        return;
    }
    const auto amount = BetAmountPanel::ReadAmount(f->GetText());
    t->SetText(std::string("<b>") + (inTokens ? "<sprite=1>" : "<sprite=0>") +
               Utils::NiceNumber(static_cast<int64_t>(multiplier) * (amount ? *amount : 0)) +
               "</b>");
}

void AmountPanel::Confirmed() {
    const TextField* f = field.Get();
    const auto amount = f ? BetAmountPanel::ReadAmount(f->GetText()) : std::nullopt;
    if (!amount) {
        Utils::Log("invalid bet amount");
        return;
    }
    Callback done = callback;
    Close(true);
    if (done) {
        done(*amount);
    }
}

void AmountPanel::Close(bool closedByAffirmative) {
    Owner().SetActive(false);
    if (!closedByAffirmative && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
}

}  // namespace mw
