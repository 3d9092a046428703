/*
 * Paints an offer card from the colours, gender and position already stored on it, and passes a
 * tap on to the current market as that position.
 */
#include "kennel/MarketListItem.h"

#include <memory>
#include <string>

#include "core/Utils.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/Market.h"
#include "kennel/RunnerPortrait.h"
#include "race/RunnerData.h"

namespace mw {

void MarketListItem::Fill() {
    // A hound made for the picture: the defaults with the offer's colours and gender.
    auto hound = std::make_shared<RunnerData>();
    // Alpha is forced to 1, so the hound gets solid colours whatever alpha the offer's own carry.
    hound->color1 = {color1.r, color1.g, color1.b, 1.0f};
    hound->color2 = {color2.r, color2.g, color2.b, 1.0f};
    hound->color3 = {color3.r, color3.g, color3.b, 1.0f};
    hound->gender = gender;
    hound->age = 1;
    if (RunnerPortrait* picture = portrait.Get()) {
        picture->Init(hound, true, true);
    }
    if (UIImage* b = blanket.Get()) {
        b->color = color2;
    }
    if (Text* number = blanketNumber.Get()) {
        number->color = Utils::PickInverseColor(color2);
        // Positions count from 0 but blankets from 1: position 0 shows 1.
        number->SetText("<b>" + std::to_string(position + 1) + "</b>");
    }
}

void MarketListItem::OnPointerClick(const PointerEventData&) {
    Click();
}

void MarketListItem::Click() {
    if (Market::current) {
        Market::current->BuyMarketRunner(position);
    }
}

}  // namespace mw
