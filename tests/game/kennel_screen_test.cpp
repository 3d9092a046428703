/*
 * Plays the kennel screen against canned server replies, from laying out the rows to feeding,
 * playing, scrolling and buying. A test builds JSON for hounds and items, loads it through
 * OpenKennels, acts on a row or on the item strip, and then reads the rows, the player's data, the
 * message box and the requests sent. A reply that an action needs is registered with AddReply
 * before the action. Messages and screens are reached through static state, so a loop over several
 * cases closes what one case opened before the next begins.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/ScrollView.h"
#include "engine/draw/Text.h"
#include "kennel/DragHandler.h"
#include "kennel/RunnerPortrait.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "tests/game/kennel_fixture.h"

namespace mw {
namespace {

using testing::GameManagerScene;
using ::testing::HasSubstr;
using testing::KennelFixture;

class KennelScreen : public KennelFixture {};

// Kennels sit 330 apart from x = 10: hounds first, then the empty kennels the player owns,
// then the buy slot while fewer than five kennels are owned.
TEST_F(KennelScreen, RowsFollowHoundsKennelsAndTheBuySlot) {
    struct Case {
        int hounds;
        int kennels;
        std::vector<float> xs;
        int empty;  // empty kennels, not counting the buy slot
        bool buySlot;
    };
    // The first case in full: three hounds at 10, 340 and 670, one empty kennel at 1000, and the
    // buy slot at 1330 because four kennels are fewer than five. With five kennels the fifth hound
    // takes 1330 and no buy slot follows.
    const Case cases[] = {{3, 4, {10, 340, 670, 1000, 1330}, 1, true},
                          {5, 5, {10, 340, 670, 1000, 1330}, 0, false},
                          {0, 2, {10, 340, 670}, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hounds) + " hounds in " + std::to_string(c.kennels));
        std::vector<JSONObject> dogs;
        for (int i = 0; i < c.hounds; ++i) {
            dogs.push_back(Hound(100 + i, "Hound " + std::to_string(i)));
        }
        OpenKennels(KennelsReply(dogs, c.kennels));
        std::vector<KennelListItem*> rows = LiveRows();
        ASSERT_EQ(rows.size(), c.xs.size());
        int empty = 0;
        bool buy = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_FLOAT_EQ(rows[i]->Owner().GetRect()->AnchoredPosition().x, c.xs[i]);
            EXPECT_EQ(rows[i]->position, static_cast<int>(i));
            // The buy slot is left out of this count whatever its empty flag says, so that c.empty
            // means owned kennels only.
            empty += rows[i]->empty && !rows[i]->toBuy ? 1 : 0;
            buy = buy || rows[i]->toBuy;
        }
        EXPECT_EQ(empty, c.empty);
        EXPECT_EQ(buy, c.buySlot);
        EXPECT_EQ(s->player().runners.size(), static_cast<size_t>(c.hounds));
        EXPECT_EQ(Kennels::current->kennelSize, c.kennels);
    }
}

// Hound 102 is dropped for want of a name, and the rows close up: Cleo, third in the reply,
// becomes runner 1 at position 1. With two hounds left in four kennels, row 2 is the first empty
// one.
TEST_F(KennelScreen, AHoundMissingARequiredKeyIsLeftOutAndTheOthersShow) {
    JSONObject broken = Hound(102, "Nameless");
    broken.erase("name");
    OpenKennels(KennelsReply({Hound(101, "Ada"), broken, Hound(103, "Cleo")}, 4));
    ASSERT_EQ(s->player().runners.size(), 2u);
    EXPECT_EQ(s->player().runners[1]->name, "Cleo");
    ASSERT_NE(Row(1), nullptr);
    EXPECT_EQ(Row(1)->runner->name, "Cleo");
    EXPECT_EQ(Row(1)->position, 1);
    EXPECT_TRUE(Row(2)->empty);
    EXPECT_TRUE(Kennels::current->Showing());
}

// What a tap on an away hound says or asks, by its state.
TEST_F(KennelScreen, TappingAnAwayHoundTellsOrAsksByItsState) {
    // The race is created before the kennels are opened, so that the case with enteredIn 777001
    // finds its name and short number, while 999999 has no race behind it and falls back to the
    // plain question.
    JSONObject cached = RaceJSON(777001, kStart + 600, 99);
    auto race = RaceData::Create(cached);
    ASSERT_NE(race, nullptr);
    race->raceName = "Autumn Cup";
    struct Case {
        const char* what;
        int state;
        int age;
        int64_t enteredIn;
        std::string text;
    };
    const std::string end = "\nBring them back to your kennels?";
    // State 1 goes by enteredIn: 0 gives the challenge text, a known race its number and name, an
    // unknown one the plain question. State 2 asks the plain question too. State 3 only informs,
    // and there the age picks the text: -1 announces a puppy, 3 a hound on leave.
    const Case cases[] = {
        {"awaiting a challenge", 1, 3, 0, "Rex is awaiting a PVP Race." + end},
        {"in a cached named race", 1, 3, 777001,
         "Rex is entered in Race #" + std::to_string(race->shortRaceID) + " 'Autumn Cup'." + end},
        {"in a race not cached", 1, 3, 999999, "Bring back Rex to your kennels?"},
        {"out for stud", 2, 3, 0, "Bring back Rex to your kennels?"},
        {"a puppy still to come on leave", 3, -1, 0, "Your new puppy will arrive in "},
        {"on maternity leave", 3, 3, 0, "Your hound will return from maternity leave in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JSONObject h = Hound(200, "Rex", 1);
        h["state"] = c.state;
        h["age"] = c.age;
        h["enteredIn"] = c.enteredIn;
        h["studEnd"] = Now() + 3 * 3600;
        OpenKennels(KennelsReply({h}, 2));
        GameMessage::ClearQueue();
        Row(0)->Click();
        EXPECT_THAT(Body(), HasSubstr(c.text));
        const bool asks = c.state != 3;
        EXPECT_EQ(GameMessage::currentMsg.button1Text, asks ? "YES" : "OK");
        GameMessage::Close(true);
    }
}

TEST_F(KennelScreen, BringingAHoundBackFromStudRedrawsItAtHome) {
    JSONObject h = Hound(200, "Rex", 1);
    h["state"] = 2;
    OpenKennels(KennelsReply({h}, 2));
    EXPECT_FALSE(Row(0)->portrait.Get()->Owner().ActiveSelf());
    // Registered before YES is pressed, since that press leads to the request. The answer holds no
    // hound data, only success, yet the hound must end in state 0 with its portrait showing.
    s->http->AddReply("runnerReturn.php?id=200", GameManagerScene::Reply("{\"success\":1}"));
    Row(0)->Click();
    GameMessage::Button1Click();
    Frames(3);
    EXPECT_EQ(Requests("runnerReturn.php?id=200"), 1);
    EXPECT_EQ(s->player().runners[0]->state, 0);
    EXPECT_TRUE(Row(0)->portrait.Get()->Owner().ActiveSelf());
}

// The colour rules of the kennel bars (and the detail's energy bar, which differs at 20).
TEST_F(KennelScreen, BarColoursChangeAtTheirThresholds) {
    struct Case {
        int fatigue;
        int health;
        const char* energy;
        const char* healthColour;
        const char* detailEnergy;
    };
    // The kennel row counts energy 20 as low and 21 as fine, while the detail view already counts
    // 20 as fine and only 19 as low. Health turns at 50: 49 gets the low colour, 50 the normal
    // one.
    const Case cases[] = {{20, 49, "880033", "880033", "71AEB1"},
                          {21, 50, "71AEB1", "F64140", "71AEB1"},
                          {19, 100, "880033", "F64140", "880033"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("energy " + std::to_string(c.fatigue) + " health " + std::to_string(c.health));
        JSONObject h = Hound(300, "Bar");
        h["fatigue"] = c.fatigue;
        h["health"] = c.health;
        OpenKennels(KennelsReply({h}, 2));
        EXPECT_EQ(Hex(Row(0)->fatigueSlider.Get()), c.energy);
        EXPECT_EQ(Hex(Row(0)->healthSlider.Get()), c.healthColour);
        // Init gets the same runner object that the row was built for, so a difference in colour
        // comes from the two views' own limits.
        RunnerDetail::current->Init(s->player().runners[0]);
        EXPECT_EQ(Hex(RunnerDetail::current->fatigueSlider.Get()), c.detailEnergy);
        RunnerDetail::current->Close(true);
    }
}

TEST_F(KennelScreen, AnAwayHoundKeepsItsRoofAndShowsOnlyTheRacingIcon) {
    JSONObject racing = Hound(401, "Racer");
    racing["state"] = 1;
    racing["enteredIn"] = 5000;
    JSONObject stud = Hound(402, "Stud", 1);
    stud["state"] = 2;
    JSONObject home = Hound(403, "Home");
    OpenKennels(KennelsReply({racing, stud, home}, 3));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Row(i)->portrait.Get()->Owner().ActiveSelf());
        EXPECT_EQ(Hex(Row(i)->kennelRoof.Get()), "3355CC");
    }
    EXPECT_EQ(Row(0)->icons.Get()->GetText(), "<sprite name=\"racing-icon\">\n");
    EXPECT_EQ(Row(1)->icons.Get()->GetText(), "");
    EXPECT_EQ(Row(2)->icons.Get()->GetText(),
              "<sprite name=\"hungry-icon\">\n<sprite name=\"weights-icon\">\n<sprite "
              "name=\"ball-icon\">\n");
    EXPECT_TRUE(Row(2)->portrait.Get()->Owner().ActiveSelf());
}

TEST_F(KennelScreen, PortraitsTellPuppiesFemalesAndMalesApart) {
    // The third argument of Hound decides the sex, 1 for male and 2 for female. Age 0 then makes
    // this male a puppy, which is drawn at 0.9 scale.
    JSONObject puppy = Hound(501, "Pup", 1);
    puppy["age"] = 0;
    OpenKennels(KennelsReply({puppy, Hound(502, "Girl", 2), Hound(503, "Boy", 1)}, 3));
    EXPECT_EQ(Row(0)->portrait.Get()->Shown(), RunnerPortrait::Kind::PuppyMale);
    EXPECT_FLOAT_EQ(Row(0)->portrait.Get()->Owner().GetRect()->LocalScale().x, 0.9f);
    EXPECT_EQ(Row(1)->portrait.Get()->Shown(), RunnerPortrait::Kind::Female);
    EXPECT_EQ(Row(2)->portrait.Get()->Shown(), RunnerPortrait::Kind::Male);
    const auto palette = RunnerPortrait::Palette(*s->player().runners[1]);
    EXPECT_EQ(Utils::ColorToUInt(palette[12]), 0x3355CCu);  // color2 last
    EXPECT_EQ(Utils::ColorToUInt(palette[8]), 0xEEDD22u);   // color3
    // 0x8B is 139, so the expected red is 139 / 255 * 0.7, about 0.382. Entry 1 is a colour
    // darkened to 70 percent, unlike entries 8 and 12, which keep theirs unchanged.
    EXPECT_NEAR(palette[1].r, 0x8B / 255.0f * 0.7f, 1e-5f);
}

// Feeding by dragging: the request names the item row and the hound; the reply raises
// health at once on the first drawing's bar, pops "+15", takes one off the strip and plays
// the kibble sound. A second kibble while hungry lies ahead is refused on the device.
TEST_F(KennelScreen, DraggingKibbleOntoAHoundFeedsItOnce) {
    // Item takes the kind, the quantity and the row id: three of kind 2 under 9001. The request
    // and the strip go by the row id, GetItem by the kind.
    OpenKennels(KennelsReply({Hound(600, "Ada")}, 2, {Item(2, 3, 9001), Item(7, 20, 9002)}));
    EXPECT_FLOAT_EQ(Row(0)->healthSlider.Get()->fillAmount, 0.70f);  // first drawing: instant
    // Health goes from 70 to 85, which matches the hgain of 15. Moving hungry four hours ahead
    // removes the hungry icon and also causes the refusal at the end of the test.
    JSONObject fed = Hound(600, "Ada");
    fed["health"] = 85;
    fed["hungry"] = Now() + 4 * 3600;
    JSONObject reply = JSONObject::object();
    reply["success"] = 1;
    reply["dog"] = fed;
    reply["item"] = 9001;
    reply["hgain"] = 15;
    s->http->AddReply("runnerFeed.php", GameManagerScene::Reply(reply.dump()));
    DragItemToKennel(9001, 0);
    ASSERT_EQ(Requests("runnerFeed.php?id=9001&runner=600"), 1);
    Frames(2);
    EXPECT_EQ(Row(0)->textPopup.Get()->GetText(), "<b>+15</b>");
    EXPECT_TRUE(Row(0)->textPopup.Get()->Owner().ActiveSelf());
    EXPECT_EQ(s->player().runners[0]->health, 85);
    EXPECT_EQ(Kennels::current->FindItemIcon(9001)->quantity, 2);
    EXPECT_EQ(s->player().GetItem(2)->quantity, 2);
    EXPECT_THAT(Row(0)->icons.Get()->GetText(), ::testing::Not(HasSubstr("hungry-icon")));
    EXPECT_THAT(Played(), ::testing::Contains("feedKibble"));
    // The bar moves over a second now, not at once.
    EXPECT_LT(Row(0)->healthSlider.Get()->fillAmount, 0.85f);
    Run(1.2f);
    EXPECT_FLOAT_EQ(Row(0)->healthSlider.Get()->fillAmount, 0.85f);

    GameMessage::ClearQueue();
    DragItemToKennel(9001, 0);
    EXPECT_EQ(Requests("runnerFeed.php"), 1);
    EXPECT_THAT(Body(), HasSubstr("Your dog can be fed in "));
}

TEST_F(KennelScreen, ItemsThatAreNotFoodOrToysOrToysTooEarlyAreNotSent) {
    JSONObject h = Hound(700, "Ada");
    h["playtime"] = Now() + 90;
    OpenKennels(KennelsReply({h}, 2, {Item(7, 20, 9102), Item(14, 30, 9103)}));
    DragItemToKennel(9102, 0);
    EXPECT_EQ(Requests("runnerPlay.php"), 0);
    EXPECT_THAT(Body(), HasSubstr("Your dog can play in "));
    // The queue is emptied first, because closing the box would bring up a waiting message. With
    // nothing on display, IsShown at the end proves that the second drag stays silent.
    GameMessage::ClearQueue();
    GameMessage::Close(true);
    DragItemToKennel(9103, 0);  // materials cannot be dragged at all
    EXPECT_EQ(Requests("runnerFeed.php") + Requests("runnerPlay.php"), 0);
    EXPECT_FALSE(GameMessage::IsShown());
}

TEST_F(KennelScreen, CarryingAnItemNeverScrollsTheYardAndScrollingNeverCarries) {
    std::vector<JSONObject> dogs;
    for (int i = 0; i < 5; ++i) {
        dogs.push_back(Hound(800 + i, "Hound " + std::to_string(i)));
    }
    std::vector<JSONObject> items;
    for (int i = 0; i < 20; ++i) {
        items.push_back(Item(4, 2, 9200 + i));
    }
    OpenKennels(KennelsReply(dogs, 5, items));
    ScrollView* yard = Kennels::current->scrollView.Get();
    ScrollView* strip = Kennels::current->itemsScroll.Get();
    GameObject* icon = s->engine.Find(std::string(kStrip) + "Item9201");
    ASSERT_NE(icon, nullptr);
    // Sideways on the strip: the strip scrolls, nothing is carried, nothing is fed.
    Vec2 from = Centre(*icon);
    s->engine.Events().PointerDown(from);
    // Both moves keep y unchanged, which makes the gesture a scroll. The check for a carried item
    // comes while the pointer is still down, as a release would end a carry anyway.
    s->engine.Events().PointerMove({from.x - 40, from.y});
    s->engine.Events().PointerMove({from.x - 200, from.y});
    Frames(1);
    EXPECT_EQ(kennel::DragHandler::itemBeingDragged, nullptr);
    s->engine.Events().PointerUp({from.x - 200, from.y});
    Frames(30);
    EXPECT_GT(strip->Offset().x, 1.0f);
    EXPECT_EQ(Requests("runnerFeed.php"), 0);
    // Carrying a bone across the yard leaves the yard where it was.
    const float yardBefore = yard->Offset().x;
    s->http->AddReply("runnerFeed.php", GameManagerScene::Reply("{}"));
    // The scroll above has moved the icons, so the strip goes back to its start and a frame is run
    // before the next icon's centre is measured.
    strip->SetOffset({0.0f, 0.0f});
    Frames(1);
    GameObject* other = s->engine.Find(std::string(kStrip) + "Item9202");
    from = Centre(*other);
    Vec2 to = Centre(Row(0)->Owner());

    s->engine.Events().PointerDown(from);
    // A first move in y alone starts a carry, where the sideways one started a scroll. The long
    // move across the yard after it must then not pan the yard.
    s->engine.Events().PointerMove({from.x, from.y - 60});
    s->engine.Events().PointerMove({to.x + 300, to.y});
    Frames(1);
    EXPECT_NE(kennel::DragHandler::itemBeingDragged, nullptr);
    s->engine.Events().PointerUp({to.x + 300, to.y});
    Frames(20);
    EXPECT_FLOAT_EQ(yard->Offset().x, yardBefore);
    EXPECT_EQ(kennel::DragHandler::itemBeingDragged, nullptr);
    // The picture is back in its icon.
    EXPECT_EQ(other->FindDeep("Picture")->Parent(), other);
}

TEST_F(KennelScreen, BuyingAKennelAsksTheQuoteAndReloads) {
    OpenKennels(KennelsReply({}, 2));
    s->player().hasRated = true;
    // The plain buyKennel.php is also part of the confirmed address, so the confirmed request
    // needs an entry of its own. Without confirm the answer is a quote of 5000; with it comes the
    // new cash, sent as a string and stored as a number.
    s->http->AddReply("buyKennel.php?confirm=1",
                      GameManagerScene::Reply("{\"success\":3,\"cash\":\"995000\"}"));
    s->http->AddReply("buyKennel.php", GameManagerScene::Reply("{\"quote\":5000}"));
    // Answers the reload after the purchase with three kennels: three empty rows and the buy slot
    // make the four rows counted below.
    s->http->AddReply("getKennels.php", GameManagerScene::Reply(KennelsReply({}, 3).dump()));
    Row(2)->ClickBuy();
    Frames(3);
    EXPECT_EQ(Body(), "Buy an additional kennel for 5,000?");
    GameMessage::Button1Click();
    Frames(4);
    EXPECT_EQ(Requests("buyKennel.php?confirm=1"), 1);
    EXPECT_EQ(Kennels::current->kennelSize, 3);
    EXPECT_EQ(LiveRows().size(), 4u);
    EXPECT_EQ(s->player().cash, 995000);
}

TEST_F(KennelScreen, TappingAnEmptyKennelOpensTheMarket) {
    OpenKennels(KennelsReply({}, 2));
    s->Click(std::string(kYard) + "Kennel0");
    EXPECT_TRUE(Market::current->Showing());
    EXPECT_EQ(Requests("getMarket.php"), 1);
}

}  // namespace
}  // namespace mw
