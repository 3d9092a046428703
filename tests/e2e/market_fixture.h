#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/MarketListItem.h"
#include "race_view/RaceScene.h"
#include "tests/e2e/race_fixture.h"

namespace mw::e2e {

// The whole game against the real server, with a new player's way to a hound: the kennels, the
// market from an empty kennel, an offer bought.
class MarketFixture : public RaceFixture {
protected:
    static constexpr const char* kYard = "KennelScreens/Kennels/Panel/Yard/Scroll/List/";

    // The kennels opened, and the market from the first (empty) kennel.
    void OpenMarket() {
        Kennels::current->Init();
        Settle();
        ASSERT_TRUE(Click(std::string(kYard) + "Kennel0"));
        Settle();
        ASSERT_TRUE(Market::current && Market::current->Showing());
    }
    struct Offer {
        int position = -1;  // none
        int64_t price = 0;
    };
    // The market's cheapest offer, of a gender when one is given, by the price it shows.
    static Offer CheapestOffer(int gender = 0) {
        Offer best;
        for (const auto& ref : Market::current->Offers()) {
            MarketListItem* o = ref.Get();
            std::string digits;
            for (char ch : o->cost.Get()->GetText()) {
                digits += std::isdigit(static_cast<unsigned char>(ch)) ? std::string(1, ch) : "";
            }
            const int64_t price = std::stoll(digits);
            if ((gender == 0 || o->gender == gender) && (best.position < 0 || price < best.price)) {
                best = {o->position, price};
            }
        }
        return best;
    }
    // Time moves on, and the race screen starts again with the kennels open.
    void Later(int64_t seconds) {
        clock_.Set(clock_.Now() + seconds);
        elapsed_ += static_cast<double>(seconds);
        RaceScene::OpenWindowOnStart = "Kennel";
        engine_->LoadScene(std::string(GameScenes::kRace));
        Frames(2);
        Settle();
        CloseBoxes();
        ASSERT_TRUE(Kennels::current && Kennels::current->Showing());
    }
    void BuyOffer(int position) {
        ASSERT_TRUE(
            Click("KennelScreens/Market/Panel/Offers/List/Offer" + std::to_string(position)));
        Settle();
    }
};

}  // namespace mw::e2e
