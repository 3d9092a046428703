#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class Slider;
class Text;
class TextField;

// What the stake panel and the shop's amount picker share: a slider and a number field that
// follow each other (digits only), the total of multiplier times the amount, the pop-open and
// the close sound. Each kind says what confirming and cancelling do.
class AmountPicker : public Component, public BackClosable {
public:
    WeakRef<GameObject> popup;
    WeakRef<Text> totalText;
    WeakRef<Slider> slider;
    WeakRef<TextField> field;

    int multiplier = 1;

    // The confirm button and the field's submit.
    virtual void Confirm() = 0;
    virtual void Close(bool closedByAffirmative) = 0;
    void CloseFromBack() override { Close(false); }

    void SliderChanged(float value);
    void FieldChanged(const std::string& text);

    // The field's amount: nothing for an empty field, 0 or a number past 32 bits.
    static std::optional<int32_t> ReadAmount(const std::string& text);
    // The field's digits as a number, whatever its size (nothing for an empty field).
    static std::optional<int64_t> ReadDigits(const std::string& text);
    // Keeps the digits only (pasted text, a minus sign).
    static std::string DigitsOnly(const std::string& text);

protected:
    // Shows the total and pops the panel open, the slider in whole numbers from low to high
    // at start (hidden unless sliderShown) and the field at start.
    void Open(int64_t low, int64_t high, int64_t start, bool sliderShown);
    virtual void ShowTotal() = 0;
    // "<b>" icon and the grouped multiplier × amount "</b>" (it shrinks to fit its box).
    void ShowTotalOf(int64_t amount, bool inTokens);
    static void PlayClose();
};

}  // namespace mw
