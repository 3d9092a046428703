#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"

namespace mw {

class RunnerPortrait;
class Text;
class UIImage;

// One offer card of the market: the hound in its colours with its gender sign, the blanket
// numbered in the inverse colour, name, breeder, description and price. A tap buys it.
class MarketListItem : public Component, public PointerClickHandler {
public:
    WeakRef<Text> runnerName;
    WeakRef<Text> breederName;
    WeakRef<Text> description;
    WeakRef<Text> cost;
    WeakRef<RunnerPortrait> portrait;
    WeakRef<UIImage> blanket;
    WeakRef<Text> blanketNumber;

    int32_t position = 0;
    Color color1;
    Color color2;
    Color color3;
    int32_t gender = 0;

    // Draws the picture from the offer's colours and gender.
    void Fill();
    void Click();
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace mw
