#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/Player.h"
#include "engine/draw/UIImage.h"
#include "kennel/ItemIcon.h"
#include "kennel/KennelListItem.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "race/RunnerData.h"
#include "tests/e2e/market_fixture.h"

namespace mw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class KennelEndToEnd : public e2e::MarketFixture {
protected:
    static constexpr const char* kStrip = "KennelScreens/Kennels/Panel/Strip/Scroll/List/";

    KennelListItem* Row(int i) const {
        GameObject* o = Shown(std::string(kYard) + "Kennel" + std::to_string(i));
        return o ? o->GetComponent<KennelListItem>() : nullptr;
    }
    void DragToKennel(GameObject& icon, int kennel) {
        Vec2 from = Application::ScreenCentre(*engine_, icon);
        Vec2 to = Application::ScreenCentre(*engine_, Row(kennel)->Owner());
        EventSystem& ev = engine_->Events();
        ev.PointerDown(from);
        ev.PointerMove({from.x, from.y - 40});
        ev.PointerMove(to);
        ev.PointerUp(to);
        Frames(1);
        Settle();
    }
    GameObject* StripIcon(int32_t itemID) const {
        ItemIcon* icon = Kennels::current->FindItemIconFromType(itemID);
        return icon ? &icon->Owner() : nullptr;
    }
};

// A new player's first hour in the kennels, against the real server, then a day later.
TEST_F(KennelEndToEnd, ANewPlayerBuysFeedsAndKeepsAHound) {
    SignInAndLoadRace();
    Settle();
    // The first start of a guest who never had a hound begins the tutorial.
    EXPECT_TRUE(RunUntil(10, [&] { return P().tutorial.has_value(); })) << log_;
    EXPECT_THAT(log_, HasSubstr("TutorialKeyword"));
    CloseBoxes();

    Kennels::current->Init();
    Settle();
    ASSERT_TRUE(Kennels::current->Showing());
    ASSERT_NE(Row(0), nullptr);
    EXPECT_TRUE(Row(0)->empty && !Row(0)->toBuy);
    EXPECT_TRUE(Row(1)->empty && !Row(1)->toBuy);
    EXPECT_TRUE(Row(2)->toBuy);
    Shoot("kennels_none");

    // An empty kennel opens the market; the cheapest female is bought.
    ASSERT_TRUE(Click(std::string(kYard) + "Kennel0"));
    Settle();
    ASSERT_TRUE(Market::current->Showing());
    Shoot("market");
    const auto [best, bestPrice] = CheapestOffer(2);
    ASSERT_GE(best, 0);
    const int64_t cashBefore = P().cash;
    ASSERT_GE(cashBefore, bestPrice);
    BuyOffer(best);
    EXPECT_FALSE(Market::current->Showing());
    ASSERT_TRUE(Kennels::current->Showing());
    ASSERT_EQ(P().runners.size(), 1u);
    const auto hound = P().runners[0];
    EXPECT_EQ(hound->gender, 2);
    EXPECT_EQ(P().cash, cashBefore - bestPrice);
    EXPECT_EQ(Db("SELECT cash FROM players WHERE uid=" + Uid()), P().cash);
    EXPECT_EQ(Row(0)->runner->id, hound->id);
    EXPECT_EQ(hound->age, 1);

    // Her breeder's name in the detail.
    ASSERT_TRUE(Click(std::string(kYard) + "Kennel0"));
    Settle();
    ASSERT_TRUE(RunnerDetail::current->Showing());
    EXPECT_FALSE(RunnerDetail::current->breeder.Get()->GetText().empty());
    EXPECT_EQ(RunnerDetail::current->breeder.Get()->GetText(),
              Market::GetBreederName(hound->breeder));
    Frames(60);
    Shoot("detail_own");
    RunnerDetail::current->Close(false);
    Frames(2);

    // A Balance Kibble: health up by 15, the popup, the hungry icon gone, one kibble fewer.
    EXPECT_THAT(Row(0)->icons.Get()->GetText(), HasSubstr("hungry-icon"));
    const int32_t healthBefore = hound->health;
    ASSERT_NE(StripIcon(2), nullptr);
    DragToKennel(*StripIcon(2), 0);
    EXPECT_EQ(hound->health, std::min(100, healthBefore + 15));
    EXPECT_TRUE(Row(0)->textPopup.Get()->Owner().ActiveSelf());
    EXPECT_EQ(Row(0)->textPopup.Get()->GetText(), "<b>+15</b>");
    EXPECT_THAT(Row(0)->icons.Get()->GetText(), Not(HasSubstr("hungry-icon")));
    EXPECT_EQ(Kennels::current->FindItemIconFromType(2)->quantity, 2);
    EXPECT_EQ(Db("SELECT quantity FROM items WHERE item_id=2 AND uid=" + Uid()), 2);
    Frames(20);
    Shoot("kennels_feeding");
    Frames(60);

    // A second kibble: the box tells the time left; the same request sent straight to the
    // server is refused.
    DragToKennel(*StripIcon(2), 0);
    EXPECT_THAT(GameMessage::currentMsg.body, HasSubstr("Your dog can be fed in "));
    CloseBoxes();
    bool refused = false;
    const int64_t kibbleRow = Kennels::current->FindItemIconFromType(2)->item->itemUserID;
    GameManager::instance->RequestAPI(
        "runnerFeed.php?id=" + std::to_string(kibbleRow) + "&runner=" + std::to_string(hound->id),
        [&](const JSONObject& reply) { refused = !json::Has(reply, "success"); }, {}, false);
    Settle();
    EXPECT_TRUE(refused);
    EXPECT_EQ(Db("SELECT quantity FROM items WHERE item_id=2 AND uid=" + Uid()), 2);
    CloseBoxes();

    // The Dog Lead.
    const int32_t happyBefore = hound->happiness;
    ASSERT_NE(StripIcon(7), nullptr);
    DragToKennel(*StripIcon(7), 0);
    EXPECT_EQ(hound->happiness, std::min(100, happyBefore + 12));
    EXPECT_THAT(Row(0)->icons.Get()->GetText(), Not(HasSubstr("ball-icon")));

    // A third kennel for its quote, once the player has won enough for it.
    DbExec("UPDATE players SET cash = cash + 10000 WHERE uid=" + Uid());
    const int64_t cashBeforeKennel = Db("SELECT cash FROM players WHERE uid=" + Uid());
    ASSERT_TRUE(Click(std::string(kYard) + "Kennel2/BuyKennel/BuyButton"));
    Settle();
    EXPECT_EQ(GameMessage::currentMsg.body, "Buy an additional kennel for 5,000?");
    GameMessage::Button1Click();
    Settle();
    CloseBoxes();  // the rating prompt after the purchase
    EXPECT_EQ(Kennels::current->kennelSize, 3);
    EXPECT_TRUE(Row(2)->empty && !Row(2)->toBuy);
    EXPECT_TRUE(Row(3)->toBuy);
    EXPECT_EQ(P().cash, cashBeforeKennel - 5000);
    EXPECT_EQ(Db("SELECT kennels FROM players WHERE uid=" + Uid()), 3);
    EXPECT_EQ(Db("SELECT cash FROM players WHERE uid=" + Uid()), P().cash);
    const int32_t fedHealth = hound->health;
    const int32_t playedHappiness = hound->happiness;

    // 26 hours on, the kennels open with the race screen.
    Later(26 * 3600);
    ASSERT_EQ(P().runners.size(), 1u);
    const RunnerData& later = *P().runners[0];
    // Hungry from 4 h after feeding: 22 h of falling health; bored from 2 h after play.
    EXPECT_EQ(later.health, fedHealth - 11);
    EXPECT_EQ(later.happiness, playedHappiness - 12);
    EXPECT_EQ(later.fatigue, 100);
    EXPECT_EQ(later.age, 2);
    EXPECT_EQ(Row(0)->icons.Get()->GetText(),
              "<sprite name=\"hungry-icon\">\n<sprite name=\"weights-icon\">\n<sprite "
              "name=\"ball-icon\">\n");
    EXPECT_FLOAT_EQ(Row(0)->healthSlider.Get()->fillAmount,
                    static_cast<float>(later.health) / 100.0f);
}

}  // namespace
}  // namespace mw
