/*
 * Opens the stud browser from a hound's profile with a scripted list of studs, then swipes its
 * card and checks what is shown, asked and sent. A left swipe passes to the next stud; a right
 * swipe raises a question whose first button sends the purchase. The card is animated and ignores
 * swipes while it moves, so the tests run 30 to 40 frames between gestures to let it settle.
 * Server replies are queued before the step that asks for them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Utils.h"
#include "engine/app/Application.h"
#include "engine/controls/Dropdown.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"
#include "engine/text/RichText.h"
#include "kennel/BreedingPanel.h"
#include "kennel/Kennels.h"
#include "kennel/StudDescriptions.h"
#include "race/RunnerData.h"
#include "tests/game/breeding_fixture.h"
#include "ui/SwipeHandler.h"

namespace mw::testing {
namespace {

using ::testing::HasSubstr;

class BreedingPanelTest : public BreedingFixture {
protected:
    // Dereferences the current panel without a check, so a panel must exist before this or the
    // helpers built on it are used.
    BreedingPanel& Panel() { return *BreedingPanel::current; }
    GameObject& Card() { return *Panel().panel.Get(); }
    std::string Line(const WeakRef<Text>& t) { return t.Get()->GetText(); }
    // Gives an empty name when no stud is on the card, so a comparison fails cleanly instead of
    // reading through null.
    std::string ShownStud() { return Panel().runner ? Panel().runner->name : ""; }

    // Drags the card sideways by dx canvas units (one unit is one pixel at 1920x1080); the
    // card's place is read while the finger is still down.
    float Swipe(float dx) {
        const Vec2 from = Application::ScreenCentre(game.engine(), Card());
        EventSystem& ev = game.engine().Events();
        ev.PointerDown(from);
        // The finger travels in four equal steps, as a real drag does: for dx = 80 it stands at
        // 20, 40, 60 and 80. Releasing at the last of these adds no further movement.
        for (int i = 1; i <= 4; ++i) {
            ev.PointerMove({from.x + dx * static_cast<float>(i) / 4.0f, from.y});
        }
        // A frame must pass with the finger down before the card's place is read, and another
        // after the release so that the panel can act on it.
        game.Frames(1);
        const float held = Card().GetRect()->AnchoredPosition().x;
        ev.PointerUp({from.x + dx, from.y});
        game.Frames(1);
        return held;
    }
    // Swipes right and answers the question.
    void Breed(bool yes) {
        // 80 units is well past the 50 a swipe needs, and to the right, so the question should be
        // up at once.
        Swipe(80);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's
        // later checks still run.
        ASSERT_TRUE(GameMessage::IsShown());
        if (yes) {
            GameMessage::Button1Click();
        } else {
            GameMessage::Button2Click();
        }
        game.Frames(3);
    }
};

// The band the drop-down opens on follows the cash; another band reloads the list.
TEST_F(BreedingPanelTest, OpensOnTheBandOfThePlayersCash) {
    // The amounts sit on both sides of each edge: a band includes its lower bound and excludes its
    // upper one, so 49,999 opens entry 0 and 50,000 opens entry 1. The ampersand that ends each
    // query keeps r2=50000 from also matching r2=500000.
    struct Case {
        int64_t cash;
        int entry;
        const char* query;
    } cases[] = {{49'999, 0, "getStuds.php?r1=0&r2=50000&"},
                 {50'000, 1, "getStuds.php?r1=50000&r2=500000&"},
                 {499'999, 1, "getStuds.php?r1=50000&r2=500000&"},
                 {500'000, 2, "getStuds.php?r1=500000&r2=5000000&"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        OpenStuds(c.cash, Studs({Stud(11, "Rex", 100)}));
        EXPECT_EQ(Panel().priceFilter.Get()->Value(), c.entry);
        ASSERT_FALSE(Sent("getStuds.php").empty());
        EXPECT_THAT(Sent("getStuds.php").back(), HasSubstr(c.query));
        // Both the browser and the profile are closed, so that the next amount opens them afresh
        // and the band is chosen again.
        Panel().Close();
        GameManager::Nav().Close("RunnerDetail", true);
        game.Frames(2);
    }
    OpenStuds(10, Studs({Stud(11, "Rex", 100)}));
    // With 10 in cash the list opened on entry 0, so choosing entry 2 is a real change and must
    // send exactly one more request.
    const size_t before = Sent("getStuds.php").size();
    Panel().priceFilter.Get()->SetValue(2, true);
    game.Frames(2);
    ASSERT_EQ(Sent("getStuds.php").size(), before + 1);
    EXPECT_THAT(Sent("getStuds.php").back(), HasSubstr("r1=500000&r2=5000000&"));
    EXPECT_EQ(BreedingPanel::PriceBand(3).r2, 0);
}

// Each stud's distance, activity and description come from his id alone.
TEST_F(BreedingPanelTest, AStudAlwaysShowsTheSameExtras) {
    // 2,147,483,649 is 2^31 + 1 and must give the same extras as 1, so an id too large for a
    // signed 32-bit integer is covered too. These numbers pin the calculation: changing it would
    // alter what players see for a known stud.
    struct Case {
        int64_t id;
        int32_t distance, activity, description;
    } cases[] = {{1, 18, 136, 75},
                 {2'147'483'649LL, 18, 136, 75},
                 {42, 20, 8615, 99},
                 {123'456, 27, 5590, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const BreedingPanel::Extras e = BreedingPanel::StudExtras(c.id);
        EXPECT_EQ(e.distance, c.distance);
        EXPECT_EQ(e.activity, c.activity);
        EXPECT_EQ(e.description, c.description);
    }
    OpenStuds(100, Studs({Stud(42, "Rex", 1'500)}));
    EXPECT_EQ(Line(Panel().line1), "<b>Rex</b> <sprite name=\"grade-3\">, 12 Days Old");
    // The activity of 8615 for id 42 is in seconds: 8615 / 3600 is about 2.4, shown as 2 hours.
    EXPECT_EQ(Line(Panel().line2), "20 kilometres away\nActive 2 hours ago");
    // Prize money is printed without separators, unlike the fee on the next line, where 1500
    // becomes 1,500.
    EXPECT_EQ(Line(Panel().line3), "40 Races <sprite=0>123456 Prize Money");
    EXPECT_EQ(Line(Panel().line4), "<sprite=0>1,500");
    EXPECT_EQ(Line(Panel().line5), "Stan");
    // Descriptions are escaped before they are drawn, because the label reads rich text and would
    // take markup characters as tags.
    EXPECT_EQ(Line(Panel().line6), RichText::Escape(StudDescriptions::At(99)));
}

TEST_F(BreedingPanelTest, EveryDescriptionFitsTheCard) {
    EXPECT_EQ(StudDescriptions::At(0), "Likes long walkies on the beach");
    EXPECT_EQ(StudDescriptions::At(3), "Enjoys brewing and drinking craft beer on weekends");
    EXPECT_EQ(StudDescriptions::At(5), "Is a very handsome boy");
    EXPECT_EQ(StudDescriptions::At(104), "It's a dog's life when you are a dog's wife");
    OpenStuds(100, Studs({Stud(42, "Rex", 1'500)}));
    for (size_t i = 0; i < StudDescriptions::kCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(StudDescriptions::At(i).empty());
        // Writing straight into the label tries each description in the real card without needing
        // a stud whose id happens to select it.
        Panel().line6.Get()->SetText(RichText::Escape(StudDescriptions::At(i)));
        const std::vector<std::string> faults = game.FitFaults(Card());
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
}

// The card follows the finger only past 50 units; a pass slides it out and the next stud
// drops in, and no swipe starts while it moves.
TEST_F(BreedingPanelTest, ASwipeOf40StaysAndOneOf60Passes) {
    OpenStuds(100, Studs({Stud(11, "Rex", 100), Stud(12, "Bolt", 200)}));
    ASSERT_TRUE(Panel().Settled());
    const std::string first = ShownStud();
    const Vec2 rest = Card().GetRect()->AnchoredPosition();

    // At 40 units the card has not moved even with the finger down, and the release leaves the
    // stud and the resting place as they were.
    EXPECT_FLOAT_EQ(Swipe(-40), rest.x);
    EXPECT_EQ(ShownStud(), first);
    EXPECT_EQ(Card().GetRect()->AnchoredPosition(), rest);

    // With the finger 60 units away the card is held at -50, not -60. The release then starts the
    // slide out, so the panel is no longer settled.
    EXPECT_FLOAT_EQ(Swipe(-60), -50.0f);
    EXPECT_FALSE(Panel().Settled());
    game.Frames(9);  // mid-way out
    EXPECT_LT(Card().GetRect()->AnchoredPosition().x, -100.0f);
    // The card is already more than 100 units out but still shows the old stud; the name changes
    // later, not at the moment of the swipe.
    EXPECT_EQ(ShownStud(), first);
    game.Screenshot("breeding_card_swiping_out");
    // With two studs, a second pass counted here would go beyond the last one and raise the
    // message that all have been viewed. The checks below would catch that.
    Swipe(-200);  // ignored while it moves
    game.Frames(30);
    EXPECT_NE(ShownStud(), first);
    EXPECT_TRUE(Panel().Settled());
    EXPECT_EQ(Card().GetRect()->AnchoredPosition(), rest);
    EXPECT_FALSE(GameMessage::IsShown());
}

// Passing the last stud says so and starts again at the first of the same order.
TEST_F(BreedingPanelTest, PassingTheLastStudStartsAgain) {
    OpenStuds(100, Studs({Stud(11, "Rex", 100), Stud(12, "Bolt", 200), Stud(13, "Ace", 300)}));
    std::vector<std::string> seen = {ShownStud()};
    for (int i = 0; i < 2; ++i) {
        Swipe(-80);
        // Leaves time for the card to slide out and the next one to drop in; a swipe made sooner
        // would be ignored.
        game.Frames(40);
        seen.push_back(ShownStud());
    }
    // The order of the studs is not assumed. Three distinct names from three views mean that each
    // stud was shown exactly once before any came back.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 3u);
    EXPECT_FALSE(GameMessage::IsShown());
    Swipe(-80);
    EXPECT_TRUE(GameMessage::IsShown());
    EXPECT_EQ(GameMessage::currentMsg.body, "All studs have been viewed.");
    CloseBoxes();
    game.Frames(40);
    EXPECT_EQ(ShownStud(), seen.front());
}

// A right swipe asks; YES breeds her, closes the browser, reloads the kennels and posts the
// chat line.
TEST_F(BreedingPanelTest, ARightSwipeAsksAndYesBreeds) {
    OpenStuds(100'000, Studs({Stud(11, "Rex", 75'000)}));
    Swipe(80);
    ASSERT_TRUE(GameMessage::IsShown());
    EXPECT_EQ(GameMessage::currentMsg.body, "Breed your dog Maisie with Rex for <sprite=0>75,000");
    EXPECT_EQ(GameMessage::currentMsg.icon, "Heart");
    game.Screenshot("breeding_question");
    // The second button declines: no purchase is sent, and the card returns to the middle, ready
    // for another swipe.
    GameMessage::Button2Click();
    game.Frames(2);
    EXPECT_TRUE(Sent("buyStud.php").empty());
    EXPECT_TRUE(Panel().Settled());
    EXPECT_FLOAT_EQ(Card().GetRect()->AnchoredPosition().x, 0.0f);

    // Opening the profile has already loaded the kennels, so the reload after breeding is measured
    // from this count.
    const size_t kennelLoads = Sent("getKennels.php").size();
    JSONObject done = JSONObject::object();
    done["success"] = 99;
    // The balance in the reply agrees with the question: 100,000 less the fee of 75,000.
    done["cash"] = 25'000;
    game.http->AddReply("buyStud.php", Reply(done));
    Breed(true);
    ASSERT_EQ(Sent("buyStud.php").size(), 1u);
    EXPECT_THAT(Sent("buyStud.php")[0], HasSubstr("buyStud.php?male=11&female=7&"));
    EXPECT_FALSE(Panel().Showing());
    EXPECT_EQ(GameManager::ThePlayer()->cash, 25'000);
    EXPECT_EQ(Sent("getKennels.php").size(), kennelLoads + 1);
    // The chat line is looked for in the log with its quotation marks, so the quoted text must
    // match as a whole. Stan is the owner that the fixture's Stud gives by default.
    EXPECT_EQ(log.Count("\"Maisie has been bred with Stan's hound Rex\""), 1u);
}

// A stud taken since the list came is dropped and the next shown; the last one taken leaves
// no stud.
TEST_F(BreedingPanelTest, AStudNoLongerOutIsDroppedUntilNoneIsLeft) {
    OpenStuds(100'000, Studs({Stud(11, "Rex", 100), Stud(12, "Bolt", 200)}));
    JSONObject gone = JSONObject::object();
    gone["fail"] = 1;
    game.http->AddReply("buyStud.php", Reply(gone));
    // Queued twice because the test tries to breed twice, and both attempts must be refused.
    game.http->AddReply("buyStud.php", Reply(gone));
    const std::string first = ShownStud();
    Breed(true);
    game.Frames(40);
    EXPECT_EQ(Panel().studs.size(), 1u);
    EXPECT_NE(ShownStud(), first);
    // While another stud is left, the refusal is silent: the list shrinks from two to one and the
    // next card comes in without a message.
    EXPECT_FALSE(GameMessage::IsShown());
    EXPECT_TRUE(Card().ActiveSelf());

    // Refusing the last stud empties the list, which hides the card and gives the same message as
    // a price band with no studs.
    Breed(true);
    EXPECT_TRUE(Panel().studs.empty());
    EXPECT_EQ(GameMessage::currentMsg.body,
              "No hounds currently in the stud market at this price range.");
    EXPECT_FALSE(Card().ActiveSelf());
}

TEST_F(BreedingPanelTest, AnEmptyBandSaysSo) {
    // Here the list request itself is answered with a failure and no dogs. The browser still
    // opens, but without a card.
    JSONObject none = JSONObject::object();
    none["fail"] = 1;
    OpenStuds(100, none);
    EXPECT_TRUE(Panel().Showing());
    EXPECT_FALSE(Card().ActiveSelf());
    EXPECT_EQ(GameMessage::currentMsg.body,
              "No hounds currently in the stud market at this price range.");
}

// Replies that are not what the script sends: no card from them, and no crash.
TEST_F(BreedingPanelTest, MalformedStudListsShowNoCard) {
    // The message depends on whether an array came. The third reply is a list whose entries are
    // all unusable, so it counts as an empty market and says so; the others hold no array and
    // leave the panel blank without a message.
    struct Case {
        const char* reply;
        bool noStudsBox;
    } cases[] = {{R"({"dogs":"Rex"})", false},
                 {R"({"dogs":{"id":11}})", false},
                 {R"({"dogs":[1,"a",{},{"id":12,"name":"No colours"}]})", true},
                 {R"({})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        OpenStuds(100, JSONObject::parse(c.reply));
        EXPECT_TRUE(Panel().Showing());
        EXPECT_FALSE(Card().ActiveSelf());
        EXPECT_TRUE(Panel().studs.empty());
        EXPECT_EQ(GameMessage::IsShown(), c.noStudsBox);
        // The message, browser and profile are cleared between replies, so a box left by one case
        // cannot satisfy or spoil the next.
        CloseBoxes();
        Panel().Close();
        GameManager::Nav().Close("RunnerDetail", true);
        game.Frames(2);
    }
}

}  // namespace
}  // namespace mw::testing
