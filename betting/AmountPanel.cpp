/*
 * Lets the player pick an amount to pay for and hands it to a callback. Init works out the largest
 * affordable amount, then opens the panel or shows a message instead. Slider and field changes
 * come back through ShowTotal, and Confirmed reads the field, hides the panel and runs the
 * callback.
 */
#include "betting/AmountPanel.h"

#include <algorithm>
#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"

namespace mw {

AmountPanel* AmountPanel::current = nullptr;
GameObject* AmountPanel::go = nullptr;

void AmountPanel::Awake() {
    current = this;
    go = &Owner();
    Owner().SetActive(false);
}

void AmountPanel::OnDestroy() {
    // Only the registered panel clears the pointers, so an older one destroyed late does not wipe
    // out its successor's.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

void AmountPanel::Init(int multiplierIn, std::string title, Callback callbackIn, int max,
                       bool inTokensIn) {
    // A price of 0 counts as 1, since the balance is divided by it below.
    multiplier = multiplierIn == 0 ? 1 : multiplierIn;
    callback = std::move(callbackIn);
    inTokens = inTokensIn;
    if (Text* t = titleText.Get()) {
        t->SetText("<b>" + title + "</b>");
    }
    if (TextField* f = field.Get()) {
        f->SetText("1");
    }
    const Player* player = GameManager::ThePlayer();
    const int64_t balance = !player ? 0 : inTokens ? player->tokens : player->cash;
    // A negative price would turn the division around; such an amount is never affordable.
    top = multiplier > 0 ? balance / multiplier : 0;
    // With a balance of 1000 and a price of 300, top is 3; a max of 2 lowers it to 2.
    if (max != 0) {
        top = std::min<int64_t>(top, max);
    }
    if (top <= 0) {
        GameMessage::AddMessage(
            inTokens ? "You do not have enough <sprite=1>" : "You do not have enough <sprite=0>",
            "", "", "OK", {}, "", {});
        return;
    }
    Open(1, top, 1, max > 1);
}

void AmountPanel::ShowTotal() {
    const TextField* f = field.Get();
    const auto amount = f ? ReadAmount(f->GetText()) : std::nullopt;
    ShowTotalOf(amount.value_or(0), inTokens);
}

void AmountPanel::Confirmed() {
    const TextField* f = field.Get();
    const auto amount = f ? ReadAmount(f->GetText()) : std::nullopt;
    if (!amount) {
        Utils::Log("invalid bet amount");
        return;
    }
    // Copied, and called after Close, so a callback that calls Init again neither replaces the
    // function being run nor has its reopened panel hidden.
    Callback done = callback;
    Close(true);
    if (done) {
        done(*amount);
    }
}

void AmountPanel::Close(bool closedByAffirmative) {
    Owner().SetActive(false);
    if (!closedByAffirmative) {
        PlayClose();
    }
}

}  // namespace mw
