/*
 * Walks a player through two kennel screens, the scene that renames and recolours a hound and the
 * one that shows its family, and checks both what appears and what is sent to the server. The
 * designer cases enter from a hound's profile and then work on the scene through
 * DogDesigner::current. The family cases use RunnerDNA::current in the same way. Replies have to
 * be queued before the tap that sends their request, and frames stepped after it before the
 * outcome can be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/Utils.h"
#include "engine/controls/ControlTester.h"
#include "engine/controls/TextField.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/draw/UIImage.h"
#include "engine/input/KeyCode.h"
#include "kennel/ColorInput.h"
#include "kennel/DesignerHound.h"
#include "kennel/DogDesigner.h"
#include "kennel/DogSelect.h"
#include "kennel/Kennels.h"
#include "kennel/RandomColorSelector.h"
#include "kennel/RunnerDNA.h"
#include "race/RunnerData.h"
#include "race_view/RaceScene.h"
#include "tests/game/breeding_fixture.h"

namespace mw::testing {
namespace {

using ::testing::HasSubstr;

class DogDesignerTest : public BreedingFixture {
protected:
    DogDesignerTest() : BreedingFixture(720, 1280) {}

    // The profile's RENAME: the designer scene on the female.
    void OpenDesigner() {
        // This helper has to return void because ASSERT macros do, so it leaves its result in
        // DogDesigner::current for Designer() to pick up.
        OpenProfile(100);
        ASSERT_TRUE(Tap("KennelScreens/RunnerDetail", "Rename"));
        game.Frames(3);
        ASSERT_EQ(game.engine().ActiveScene().Name(), "DogDesigner");
        ASSERT_NE(DogDesigner::current, nullptr);
    }
    // Dereferences without a check, so call it only after OpenDesigner has confirmed the pointer
    // is set.
    DogDesigner& Designer() { return *DogDesigner::current; }
    // Returns the live image rather than a copy, so reading its colour again after a pick gives
    // the new one.
    UIImage& Swatch(const WeakRef<ColorInput>& row) { return *row.Get()->colorSwatch.Get(); }
    // Also false when a parent is hidden, so it tells whether the hound can be seen and not just
    // its own flag.
    bool HoundShown() { return Designer().dog.Get()->Owner().ActiveInHierarchy(); }
    // The kennels' reply once back in the race scene.
    void ScriptKennels() {
        // Queue this before the tap that leaves the designer, because the kennels ask for their
        // list on the way back.
        JSONObject kennels = JSONObject::object();
        kennels["kennels"] = 4;
        kennels["storage"] = 5;
        kennels["dogs"] = JSONObject::array({OwnHound(kFemale, "Comet & Co", 2, 3)});
        kennels["items"] = JSONObject::array();
        kennels["equipment"] = JSONObject::array();
        game.http->AddReply("getKennels.php", Reply(kennels));
    }
    // Reached through the body row, but the blanket and collar tests use it too: the rows share
    // one picker.
    RandomColorSelector& Picker() { return *Designer().body.Get()->randomColorSelector.Get(); }
};

// The cases fit a 105-unit cell with columns and rows rounded down: 420x330 holds 4 by 3, 1000x209
// holds 9 by 1, and a width of 104 holds none however tall it is.
TEST_F(DogDesignerTest, APickerHoldsTheWholeCellsOfItsArea) {
    struct Case {
        float w, h;
        int swatches;
    } cases[] = {{420, 330, 12}, {104, 500, 0}, {105, 105, 1}, {1000, 209, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(RandomColorSelector::SwatchCount({c.w, c.h}), c.swatches) << c.w << "x" << c.h;
    }
}

// A swatch opens the picker over the hidden hound; a colour picked recolours the blanket and
// the number on it at once and closes the picker.
TEST_F(DogDesignerTest, APickedBlanketColourShowsOnTheRunningHound) {
    OpenDesigner();
    EXPECT_EQ(Designer().nameInput.Get()->GetText(), "Maisie");
    EXPECT_TRUE(HoundShown());
    EXPECT_EQ(Utils::ColorToUInt(Swatch(Designer().blanket).color), 0x3355CCu);
    game.Frames(20);
    game.Screenshot("designer");

    ASSERT_TRUE(Tap("DogDesigner", "Rows/Blanket/Swatch"));
    ASSERT_TRUE(Picker().Showing());
    EXPECT_FALSE(HoundShown());
    GameObject* grid = Picker().listContainer.Get();
    EXPECT_EQ(static_cast<int>(Picker().Swatches().size()),
              RandomColorSelector::SwatchCount(grid->GetRect()->Size()));
    // The check above would also hold for an empty grid with no swatches, 0 against 0, so this one
    // sets a floor.
    EXPECT_GE(Picker().Swatches().size(), 12u);
    game.Screenshot("designer_picker");

    GameObject* third = Picker().Swatches()[3].Get();
    // Read before the click, because closing the picker empties the swatch list.
    const Color picked = third->Find("Colour")->GetComponent<UIImage>()->color;
    ASSERT_TRUE(game.Click(third->Path()));
    game.Frames(1);
    EXPECT_FALSE(Picker().Showing());
    EXPECT_TRUE(Picker().Swatches().empty());
    EXPECT_TRUE(HoundShown());
    EXPECT_EQ(Swatch(Designer().blanket).color, picked);
    const HoundLook& look = Designer().dog.Get()->Look();
    // The hound's look and the runner's data both take the picked red, green and blue with alpha
    // fixed at 1.
    EXPECT_EQ(look.color2, Color(picked.r, picked.g, picked.b, 1.0f));
    EXPECT_EQ(look.number, 1);
    EXPECT_EQ(DogDesigner::runner->color2, (HoundColor{picked.r, picked.g, picked.b, 1.0f}));

    // RANDOM gives the collar a colour of its own.
    const Color before = Swatch(Designer().collar).color;
    // The old colour was copied by value, so it stays comparable after the tap changes the swatch.
    ASSERT_TRUE(Tap("DogDesigner", "Rows/Collar/Random"));
    EXPECT_NE(Swatch(Designer().collar).color, before);
    EXPECT_EQ(Designer().dog.Get()->Look().color3, Swatch(Designer().collar).color);
}

// DONE asks for the token; NO sends nothing, YES saves the name and colours (pure red, white and
// black as 0xRRGGBB decimals) and goes back to the kennels.
TEST_F(DogDesignerTest, ARenameIsAskedForThenSavedAndLeavesForTheKennels) {
    OpenDesigner();
    // Init names the swatch that takes the next colour and ColorSelected delivers it, so the two
    // go in pairs. Driving the picker directly gives exact colours, which the address check below
    // needs.
    Picker().Init(Swatch(Designer().body));
    Picker().ColorSelected(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Picker().Init(Swatch(Designer().blanket));
    Picker().ColorSelected(Color(1.0f, 1.0f, 1.0f, 1.0f));
    Picker().Init(Swatch(Designer().collar));
    Picker().ColorSelected(Color(0.0f, 0.0f, 0.0f, 1.0f));
    Designer().nameInput.Get()->SetText("Comet & Co");

    ASSERT_TRUE(Tap("DogDesigner", "Done"));
    EXPECT_EQ(GameMessage::currentMsg.body, "Spend <sprite=1>1 to rename your hound?");
    EXPECT_FALSE(HoundShown());
    // Button2 is NO: the box closes, the hound comes back and the scene stays.
    GameMessage::Button2Click();
    game.Frames(2);
    EXPECT_TRUE(HoundShown());
    EXPECT_TRUE(Sent("runnerName.php").empty());
    EXPECT_EQ(game.engine().ActiveScene().Name(), "DogDesigner");

    JSONObject saved = JSONObject::object();
    saved["success"] = 1;
    saved["tokens"] = 9;
    game.http->AddReply("runnerName.php", Reply(saved));
    ScriptKennels();
    // Counted before leaving, since the list may have been asked for already; the last check wants
    // growth, not a fixed number.
    const size_t kennelLoads = Sent("getKennels.php").size();
    ASSERT_TRUE(Tap("DogDesigner", "Done"));
    GameMessage::Button1Click();
    game.Frames(2);
    ASSERT_EQ(Sent("runnerName.php").size(), 1u);
    // Red is 255 * 65536 = 16711680, white is 0xFFFFFF = 16777215 and black is 0. The closing "&"
    // makes sure col3 is exactly 0 and not a longer number.
    EXPECT_THAT(Sent("runnerName.php")[0],
                HasSubstr("runnerName.php?runner=7&col1=16711680&col2=16777215&col3=0&"));
    // The name travels in the form body, not in the address. Its "&" must arrive as %26, or it
    // would end the field after "Comet"; rfind at position 0 tests for a prefix.
    for (const auto& r : game.http->Requests()) {
        if (r.request.url.find("/runnerName.php") != std::string::npos) {
            EXPECT_EQ(r.request.body.rfind("name=Comet+%26+Co", 0), 0u) << r.request.body;
        }
    }

    game.Frames(6);
    EXPECT_EQ(game.engine().ActiveScene().Name(), "Race");
    ASSERT_NE(Kennels::current, nullptr);
    EXPECT_TRUE(Kennels::current->Showing());
    EXPECT_GT(Sent("getKennels.php").size(), kennelLoads);
}

// CANCEL, or the back control once the picker is closed, leaves without saving.
TEST_F(DogDesignerTest, CancelLeavesForTheKennelsWithoutSaving) {
    OpenDesigner();
    ScriptKennels();
    ControlTester keys(game.engine());
    ASSERT_TRUE(Tap("DogDesigner", "Rows/Body/Swatch"));
    // With the picker open, the back key closes only the picker; the designer is still the active
    // scene afterwards.
    keys.PressKey(KeyCode::Escape);
    game.Frames(2);
    EXPECT_FALSE(Picker().Showing());
    EXPECT_TRUE(HoundShown());
    EXPECT_EQ(game.engine().ActiveScene().Name(), "DogDesigner");
    ASSERT_TRUE(Tap("DogDesigner", "Cancel"));
    game.Frames(6);
    EXPECT_EQ(game.engine().ActiveScene().Name(), "Race");
    EXPECT_TRUE(Kennels::current && Kennels::current->Showing());
    EXPECT_TRUE(Sent("runnerName.php").empty());
}

// Opens the family screen on a scripted reply and reads each card's scale and visibility to follow
// the order of the animation.
class RunnerDNATest : public BreedingFixture {
protected:
    float Scale(const WeakRef<DogSelect>& card) {
        return card.Get()->Owner().GetRect()->LocalScale().x;
    }
    bool Shown(const WeakRef<DogSelect>& card) { return card.Get()->Owner().ActiveInHierarchy(); }
    // The ids 22 and 23 match the parents that the test writes into the puppy's own record.
    JSONObject Family() {
        JSONObject r = JSONObject::object();
        r["dogs"] = JSONObject::object();
        r["dogs"]["child"] = Stud(21, "Pup", 0);
        r["dogs"]["sire"] = Stud(22, "Rex", 0);
        r["dogs"]["dam"] = Stud(23, "Maisie", 0);
        // One builder makes the three records, so the mother's gender is set by hand.
        r["dogs"]["dam"]["gender"] = 2;
        return r;
    }
};

// The mother scales in, then the father, then the hearts burst, then the puppy.
TEST_F(RunnerDNATest, TheFamilyScalesInOneAfterAnother) {
    JSONObject pup = OwnHound(21, "Pup", 1, 2);
    pup["sire"] = 22;
    pup["dam"] = 23;
    game.http->AddReply("getRunnerDNA.php", Reply(Family()));
    OpenProfile(100, pup);
    ASSERT_TRUE(Tap("KennelScreens/RunnerDetail", "DNA"));
    game.Frames(2);
    ASSERT_EQ(Sent("getRunnerDNA.php").size(), 1u);
    EXPECT_THAT(Sent("getRunnerDNA.php")[0], HasSubstr("getRunnerDNA.php?id=21&"));
    RunnerDNA& dna = *RunnerDNA::current;
    ASSERT_TRUE(dna.Showing());
    EXPECT_EQ(dna.dam.Get()->runner->name, "Maisie");
    // Two frames in, only the mother is out, and she is still growing.
    EXPECT_TRUE(Shown(dna.dam));
    EXPECT_LT(Scale(dna.dam), 1.0f);
    EXPECT_FALSE(Shown(dna.sire));
    EXPECT_FALSE(Shown(dna.child));

    game.Frames(33);  // 0.55 s
    EXPECT_FLOAT_EQ(Scale(dna.dam), 1.0f);
    EXPECT_TRUE(Shown(dna.sire));
    EXPECT_FALSE(dna.heartExplosion.Get()->ActiveSelf());
    game.Frames(33);  // 1.1 s: the hearts, still no puppy
    EXPECT_FLOAT_EQ(Scale(dna.sire), 1.0f);
    EXPECT_TRUE(dna.heartExplosion.Get()->ActiveSelf());
    EXPECT_FALSE(Shown(dna.child));
    game.Frames(30);
    game.Screenshot("dna_hearts");
    // 33 + 33 + 30 + 36 = 132 frames, which is 2.2 s at 60 frames a second.
    game.Frames(36);  // 2.2 s
    EXPECT_TRUE(Shown(dna.child));
    game.Frames(30);
    EXPECT_FLOAT_EQ(Scale(dna.child), 1.0f);
    EXPECT_EQ(dna.child.Get()->runnerName.Get()->GetText(), "Pup <sprite name=\"grade-3\">");
    game.Screenshot("dna");
}

// Any hound by its id from the short profile; a reply without the family shows nothing.
TEST_F(RunnerDNATest, AnotherPlayersHoundByItsId) {
    // Opened by id with no profile behind it and no family scripted: the request goes out, but the
    // screen stays hidden.
    GameManager::Nav().Open("RunnerDNA", ScreenArgs::Id(5555));
    game.Frames(2);
    ASSERT_EQ(Sent("getRunnerDNA.php").size(), 1u);
    EXPECT_THAT(Sent("getRunnerDNA.php")[0], HasSubstr("?id=5555&"));
    EXPECT_FALSE(RunnerDNA::current->Showing());
}

}  // namespace
}  // namespace mw::testing
