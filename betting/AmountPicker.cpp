/*
 * Runs the shared part of an amount dialog and turns its field's text into numbers. The field
 * holds the amount: slider moves are written into it, typed text is stripped to digits, and both
 * end in the subclass's ShowTotal, which reads the field back. ReadAmount is the strict reader for
 * an amount to act on, ReadDigits the lenient one for showing and checking.
 */
#include "betting/AmountPicker.h"

#include <limits>

#include "betting/BettingPanelView.h"
#include "core/Utils.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "json/JSONObject.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

void AmountPicker::Open(int64_t low, int64_t high, int64_t start, bool sliderShown) {
    if (Slider* s = slider.Get()) {
        s->Owner().SetActive(sliderShown);
        s->SetWholeNumbers(true);
        s->SetRange(static_cast<float>(low), static_cast<float>(high));
        s->SetValue(static_cast<float>(start), false);
    }
    if (TextField* f = field.Get()) {
        f->SetText(std::to_string(start));
    }
    // The field must already hold start here, since ShowTotal works from its text.
    ShowTotal();
    BettingPanelView::PopOpen(Owner(), popup.Get());
}

void AmountPicker::SliderChanged(float value) {
    if (TextField* f = field.Get()) {
        f->SetText(std::to_string(static_cast<int64_t>(value)));
    }
    ShowTotal();
}

void AmountPicker::FieldChanged(const std::string& text) {
    const std::string digits = DigitsOnly(text);
    // Written back only when something was removed: "-12a" becomes "12", while plain digits leave
    // the field alone.
    if (digits != text) {
        if (TextField* f = field.Get()) {
            f->SetText(digits);
        }
    }
    ShowTotal();
}

void AmountPicker::ShowTotalOf(int64_t amount, bool inTokens) {
    Text* t = totalText.Get();
    if (!t) {
        return;
    }
    t->SetText(std::string("<b>") + (inTokens ? "<sprite=1>" : "<sprite=0>") +
               Utils::NiceNumber(static_cast<int64_t>(multiplier) * amount) + "</b>");
}

void AmountPicker::PlayClose() {
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
}

std::optional<int32_t> AmountPicker::ReadAmount(const std::string& text) {
    const std::string digits = DigitsOnly(text);
    // Refuses text with anything but digits in it, so "-5" is not taken for 5.
    if (digits.empty() || digits != text) {
        return std::nullopt;
    }
    int64_t value = 0;
    // 2147483647 has 10 digits and passes; 2147483648 has as many and is refused by the last test.
    if (digits.size() > 10 || !json::ParseInt64(digits, value) || value <= 0 ||
        value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<int64_t> AmountPicker::ReadDigits(const std::string& text) {
    const std::string digits = DigitsOnly(text);
    if (digits.empty()) {
        return std::nullopt;
    }
    // The field holds at most 10 digits; more would still read as an amount past any cash.
    int64_t value = 0;
    // Any 18 digits fit in int64_t. The result for longer text, 9007199254740991, stays within it
    // even times a multiplier of 1024.
    if (digits.size() > 18 || !json::ParseInt64(digits, value)) {
        return std::numeric_limits<int64_t>::max() / 1024;
    }
    return value;
}

std::string AmountPicker::DigitsOnly(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out += c;
        }
    }
    return out;
}

}  // namespace mw
