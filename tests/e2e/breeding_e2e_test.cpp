/*
 * Plays one long scenario through the client's screens against the real server, from buying a
 * female to renaming and recolouring her puppy. The steps build on each other: the money, the ages
 * and the open screen that one step leaves behind are what the next one starts from. P() gives the
 * client's view of the player and Db() the server's rows, and the money, the colours and the new
 * name are checked in both. Moving the clock with Later() reloads the race scene, so rows and
 * hounds are looked up again by id afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/HoundLook.h"
#include "engine/controls/TextField.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/UIImage.h"
#include "kennel/BreedingPanel.h"
#include "kennel/ColorInput.h"
#include "kennel/DogDesigner.h"
#include "kennel/DogSelect.h"
#include "kennel/KennelListItem.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RandomColorSelector.h"
#include "kennel/RunnerDNA.h"
#include "kennel/RunnerDetail.h"
#include "race/RunnerData.h"
#include "tests/e2e/market_fixture.h"
#include "tests/support/ShownDescendant.h"

namespace mw {
namespace {

using ::testing::HasSubstr;

class BreedingEndToEnd : public e2e::MarketFixture {
protected:
    // The kennel row of a hound.
    KennelListItem* RowOf(int64_t houndID) const {
        // Rows waiting to be destroyed are passed over, since a rebuilt list can still hold them
        // for a while, and so are rows without a runner, the empty kennels. The result is null
        // when no live row shows the hound.
        for (const auto& ref : Kennels::current->Rows()) {
            KennelListItem* row = ref.Get();
            if (row && !row->Owner().DestroyPending() && row->runner &&
                row->runner->id == houndID) {
                return row;
            }
        }
        return nullptr;
    }
    bool TapIn(const std::string& root, const std::string& name) {
        GameObject* base = engine_->Find(root);
        GameObject* o = base ? testing::ShownDescendant(*base, name) : nullptr;
        // The comma expression records a failure naming both the object and its root, then yields
        // false, so the ASSERT_TRUE around the call stops the test as well.
        return o ? Click(o->Path()) : (ADD_FAILURE() << name << " not under " << root, false);
    }
    // A finger dragged across the stud card, dx canvas units.
    void SwipeCard(float dx) {
        GameObject& card = *BreedingPanel::current->panel.Get();
        const Vec2 from = Application::ScreenCentre(*engine_, card);
        // Canvas units are scaled to screen pixels against a canvas 1080 units high: with kH at
        // 540, a dx of -150 would be -75 pixels.
        const float px = dx * static_cast<float>(kH) / 1080.0f;
        EventSystem& ev = engine_->Events();
        ev.PointerDown(from);
        // The finger travels in five equal steps, for -150 units 30 at a time, so the card sees a
        // drag and not one jump. A frame runs before the release.
        for (int i = 1; i <= 5; ++i) {
            ev.PointerMove({from.x + px * static_cast<float>(i) / 5.0f, from.y});
        }
        Frames(1);
        ev.PointerUp({from.x + px, from.y});
        Frames(1);
    }
};

// A new player breeds the female bought from the market with a house stud, sees the puppy
// arrive, its family, and renames and recolours it for a token.
TEST_F(BreedingEndToEnd, ANewPlayerBreedsRenamesAndRecoloursAPuppy) {
    SignInAndLoadRace();
    Settle();
    CloseBoxes();

    // The market's cheapest female.
    OpenMarket();
    const int female = CheapestOffer(2).position;
    // CheapestOffer leaves the position at -1 when no female is on offer.
    ASSERT_GE(female, 0);
    BuyOffer(female);
    ASSERT_EQ(P().runners.size(), 1u);
    const int64_t damID = P().runners[0]->id;
    const std::string damName = P().runners[0]->name;
    CloseBoxes();

    // A day on she is aged 2; a win has brought the cash for a stud of the lowest band.
    DbExec("UPDATE players SET cash = 45000 WHERE uid=" + Uid());
    Later(86'400);
    // DbExec writes to the server's table behind the client's back, so the amount is copied over
    // by hand before the client is asked to pay from it.
    P().cash = Db("SELECT cash FROM players WHERE uid=" + Uid());
    ASSERT_EQ(P().GetRunner(damID)->age, 2);
    ASSERT_NE(RowOf(damID), nullptr);
    ASSERT_TRUE(Click(RowOf(damID)->Owner().Path()));
    Settle();
    ASSERT_TRUE(RunnerDetail::current->Showing());
    ASSERT_TRUE(TapIn("KennelScreens/RunnerDetail", "Stud"));
    Settle();
    Frames(20);
    BreedingPanel& studs = *BreedingPanel::current;
    ASSERT_TRUE(studs.Showing());
    // Two passes and a choice on the third card need at least three studs.
    ASSERT_GE(studs.studs.size(), 3u);
    EXPECT_THAT(studs.line5.Get()->GetText(), ::testing::Not(::testing::IsEmpty()));
    Shoot("e2e_breeding/studs");

    // Two passes, then a right swipe on the third card, caught mid-way the first time.
    const std::string first = studs.runner->name;
    SwipeCard(-150);
    // Eight frames stop part-way through the card's movement for the screenshot; the 30 after it
    // let the movement finish before the next swipe.
    Frames(8);
    Shoot("e2e_breeding/card_swiping_out");
    Frames(30);
    EXPECT_NE(studs.runner, nullptr);
    SwipeCard(-150);
    Frames(40);
    // Sharing ownership keeps the stud's id, name and price readable after the panel has moved on
    // or closed.
    const std::shared_ptr<RunnerData> sire = studs.runner;
    // The index counts from 0, so two passes from the first card give 2.
    EXPECT_EQ(studs.currentStud, 2);
    // The swipe to the right asks a question first. The cash is noted while the box is open, so
    // the difference after Button1Click is exactly the stud's price.
    SwipeCard(150);
    ASSERT_TRUE(GameMessage::IsShown());
    EXPECT_EQ(GameMessage::currentMsg.body, "Breed your dog " + damName + " with " + sire->name +
                                                " for <sprite=0>" +
                                                Utils::NiceNumber(sire->studPrice));
    Shoot("e2e_breeding/question");
    const int64_t cashBefore = P().cash;
    GameMessage::Button1Click();
    Settle();
    Frames(10);
    CloseBoxes();
    EXPECT_FALSE(studs.Showing());
    EXPECT_EQ(P().cash, cashBefore - sire->studPrice);
    EXPECT_EQ(Db("SELECT cash FROM players WHERE uid=" + Uid()), P().cash);
    EXPECT_THAT(
        log_, HasSubstr(damName + " has been bred with " + sire->owner + "'s hound " + sire->name));

    // The kennels show the puppy on its way and the mother away.
    ASSERT_TRUE(Kennels::current->Showing());
    ASSERT_EQ(P().runners.size(), 2u);
    std::shared_ptr<RunnerData> puppy;
    // With two hounds in the kennels, the one that is not the mother must be the puppy.
    for (const auto& h : P().runners) {
        if (h->id != damID) {
            puppy = h;
        }
    }
    ASSERT_NE(puppy, nullptr);
    // An age of -1 marks a puppy still on its way; it becomes 0 on arrival. The mother's state
    // goes the same way, from 3 while she is away back to 0.
    EXPECT_EQ(puppy->age, -1);
    EXPECT_EQ(P().GetRunner(damID)->state, 3);
    ASSERT_NE(RowOf(puppy->id), nullptr);
    RunnerDetail::current->Close(true);
    Frames(2);
    ASSERT_TRUE(Click(RowOf(puppy->id)->Owner().Path()));
    EXPECT_THAT(GameMessage::currentMsg.body, HasSubstr("Your new puppy will arrive in "));
    Shoot("e2e_breeding/kennels_puppy_due");
    CloseBoxes();

    // Twelve hours on the puppy is in, and its family view shows its parents.
    const int64_t puppyID = puppy->id;
    // 43,260 seconds, one minute past the twelve hours, so the check does not sit right on the
    // moment of arrival.
    Later(12 * 3600 + 60);
    // The hounds may have been loaded anew with the scene, so the old pointer is replaced by a
    // lookup with the saved id.
    puppy = P().GetRunner(puppyID);
    ASSERT_NE(puppy, nullptr);
    EXPECT_EQ(puppy->age, 0);
    EXPECT_EQ(puppy->sire, sire->id);
    EXPECT_EQ(puppy->dam, damID);
    EXPECT_EQ(P().GetRunner(damID)->state, 0);
    ASSERT_TRUE(Click(RowOf(puppyID)->Owner().Path()));
    Settle();
    ASSERT_TRUE(RunnerDetail::current->Showing());
    ASSERT_TRUE(TapIn("KennelScreens/RunnerDetail", "DNA"));
    Settle();
    Frames(180);
    RunnerDNA& dna = *RunnerDNA::current;
    ASSERT_TRUE(dna.Showing());
    EXPECT_EQ(dna.child.Get()->runner->id, puppyID);
    EXPECT_EQ(dna.sire.Get()->runner->name, sire->name);
    EXPECT_EQ(dna.dam.Get()->runner->name, damName);
    // By now the family view's opening has run its 180 frames, and the child must stand at full
    // size.
    EXPECT_FLOAT_EQ(dna.child.Get()->Owner().GetRect()->LocalScale().x, 1.0f);
    Shoot("e2e_breeding/dna");
    dna.Close(false);
    Frames(2);

    // The designer: a new name and three colours, one from the picker, for a token.
    const int64_t tokensBefore = Db("SELECT tokens FROM players WHERE uid=" + Uid());
    ASSERT_TRUE(TapIn("KennelScreens/RunnerDetail", "Rename"));
    Frames(4);
    // Rename leaves the Race scene. The references to its panels taken above, studs and dna, are
    // not used from here on.
    ASSERT_EQ(engine_->ActiveScene().Name(), "DogDesigner");
    DogDesigner& designer = *DogDesigner::current;
    EXPECT_EQ(designer.nameInput.Get()->GetText(), puppy->name);
    designer.nameInput.Get()->SetText("Comet");
    ASSERT_TRUE(Click("DogDesigner/Rows/Body/Swatch"));
    RandomColorSelector& picker = *designer.body.Get()->randomColorSelector.Get();
    ASSERT_TRUE(picker.Showing());
    Shoot("e2e_breeding/picker");
    ASSERT_TRUE(Click(picker.Swatches()[5].Get()->Path()));
    // The blanket and collar colours are set directly, without the picker, so UpdateDogColour is
    // called by hand to bring the designer up to date.
    designer.blanket.Get()->colorSwatch.Get()->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    designer.collar.Get()->colorSwatch.Get()->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    designer.UpdateDogColour();
    // The body colour is read back from the swatch instead of being written out here, so the test
    // holds whatever colour the sixth swatch has.
    const uint32_t body = Utils::ColorToUInt(designer.body.Get()->colorSwatch.Get()->color);
    Frames(10);
    Shoot("e2e_breeding/designer");
    ASSERT_TRUE(Click("DogDesigner/Done"));
    EXPECT_EQ(GameMessage::currentMsg.body, "Spend <sprite=1>1 to rename your hound?");
    GameMessage::Button1Click();
    // Confirming leads to the server's reply and then back to the Race scene, so frames and
    // settling are run twice before the kennels are looked at.
    Frames(2);
    Settle();
    Frames(4);
    Settle();
    CloseBoxes();

    // Back in the kennels, which show what the server stored.
    ASSERT_EQ(engine_->ActiveScene().Name(), "Race");
    ASSERT_TRUE(Kennels::current && Kennels::current->Showing());
    const std::string where = " FROM runners WHERE id=" + std::to_string(puppyID);
    EXPECT_EQ(Db("SELECT tokens FROM players WHERE uid=" + Uid()), tokensBefore - 1);
    EXPECT_EQ(P().tokens, tokensBefore - 1);
    EXPECT_EQ(Db("SELECT json_extract(attrs, '$.color1')" + where), static_cast<int64_t>(body));
    // White is 255 * 65536 + 255 * 256 + 255 = 16,777,215. Alpha is not part of the number: the
    // opaque black collar is stored as 0.
    EXPECT_EQ(Db("SELECT json_extract(attrs, '$.color2')" + where), 16'777'215);
    EXPECT_EQ(Db("SELECT json_extract(attrs, '$.color3')" + where), 0);
    // The row is searched for again because the kennels were built anew with the scene.
    KennelListItem* row = RowOf(puppyID);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->runner->name, "Comet");
    // The comparison is made inside SQL, where a match gives 1, because Db() results are handled
    // as numbers.
    EXPECT_EQ(Db("SELECT name = 'Comet'" + where), 1);
    EXPECT_THAT(row->runnerName.Get()->GetText(), HasSubstr("Comet"));
    EXPECT_EQ(Utils::ColorToUInt(HoundLook::ToColor(row->runner->color1)), body);
    EXPECT_EQ(Utils::ColorToUInt(HoundLook::ToColor(row->runner->color2)), 0xFFFFFFu);
    EXPECT_EQ(Utils::ColorToUInt(HoundLook::ToColor(row->runner->color3)), 0u);
    Frames(30);
    Shoot("e2e_breeding/kennels_renamed");
}

}  // namespace
}  // namespace mw
