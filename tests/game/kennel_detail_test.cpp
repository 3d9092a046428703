#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UserData.h"
#include "engine/draw/Text.h"
#include "kennel/ItemIcon.h"
#include "kennel/MarketListItem.h"
#include "race/ItemData.h"
#include "race/RunnerData.h"
#include "tests/game/kennel_fixture.h"

namespace mw {
namespace {

using testing::GameManagerScene;
using ::testing::HasSubstr;
using testing::KennelFixture;

class KennelDetail : public KennelFixture {
protected:
    // Puts the hound in the player's list and returns it, so a test can open a hound that counts
    // towards the kennels' room. Calling it again adds another entry; it does not replace one with
    // the same id.
    std::shared_ptr<RunnerData> Own(const JSONObject& h) {
        auto hound = RunnerData::GetRunnerData(h);
        s->player().runners.push_back(hound);
        return hound;
    }
    // A rarity-1 piece whose one bonus is Concentration (focus) +10, found by its seed.
    static int32_t FocusTenSeed() {
        // Tries 100,000,001 upwards and stops at the first match. This relies on a seed giving the
        // same bonuses each time, because the callers use it to build the piece again.
        for (int32_t seed = 1; seed < 200000; ++seed) {
            ItemData piece = ItemData::CreateEquipment(1, 100'000'000 + seed, 2, 0, 0);
            if (piece.bonuses.size() == 1 && piece.bonuses[0].statType == 3 &&
                piece.bonuses[0].amount == 10) {
                return 100'000'000 + seed;
            }
        }
        // Zero says that no seed matched, so a caller can assert on it before building a piece.
        return 0;
    }
    // Folds the slots into numbers: -9 for a missing icon, ten times the item's slot for a filled
    // one, and the icon's own ShownSlot for an empty one. A piece in slot 2 between two empty
    // slots reads {1, 20, 3}, so a filled slot 2 (20) cannot be taken for an empty one (2).
    std::vector<int> SlotsShown(const std::vector<WeakRef<ItemIcon>>& slots) const {
        std::vector<int> shown;
        for (const auto& ref : slots) {
            ItemIcon* icon = ref.Get();
            shown.push_back(!icon ? -9 : icon->item ? icon->item->slot * 10 : icon->ShownSlot());
        }
        return shown;
    }
};

// The stud and breeding answers: a male needs his stud price, a female room and age 2.
TEST_F(KennelDetail, StudAndBreedAnswersFollowGenderPriceRoomAndAge) {
    // `hounds` is the total including Rex, and `kennels` is written to kennelSize. An empty `text`
    // means that no message may appear.
    struct Case {
        const char* what;
        int gender;
        int64_t studPrice;
        int age;
        int kennels;
        int hounds;
        std::string text;
    };
    // The two middle female cases mark the limit: four hounds in four kennels may still breed, a
    // fifth hound may not. The last case has room to spare, so only the age can refuse it.
    const Case cases[] = {
        {"male without a price", 1, 0, 5, 4, 1,
         "Stud price has not been set for your hound, it needs to race in 30 races first."},
        {"male with a price", 1, 4000, 5, 4, 1, "Stud out Rex for <sprite=0>4,000?"},
        {"female, 4 kennels 4 hounds", 2, 0, 5, 4, 4, ""},
        {"female, 4 kennels 5 hounds", 2, 0, 5, 4, 5, "You don't have room to breed a new hound."},
        {"female of age 1", 2, 0, 1, 4, 1, "Your hound needs to be aged 2 or more to be bred."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The queue is emptied before the shown message is closed, so nothing is left waiting to
        // take its place and be read as this case's answer.
        GameMessage::ClearQueue();
        GameMessage::Close(true);
        s->player().runners.clear();
        Kennels::current->kennelSize = c.kennels;
        JSONObject h = Hound(1, "Rex", c.gender);
        h["studPrice"] = c.studPrice;
        h["age"] = c.age;
        auto hound = Own(h);
        // Starts at 1 because Rex is already in the list, and uses ids from 11 up so that none
        // equals his.
        for (int i = 1; i < c.hounds; ++i) {
            Own(Hound(10 + i, "Other"));
        }
        RunnerDetail::current->Init(hound);
        RunnerDetail::current->Stud();
        if (c.text.empty()) {
            EXPECT_FALSE(GameMessage::IsShown()) << Body();
        } else {
            EXPECT_EQ(Body(), c.text);
        }
    }
}

TEST_F(KennelDetail, StatsPanelRowsAndHiddenStats) {
    JSONObject hidden = Hound(1, "Secret");
    // Zero strength is how a hound with withheld stats arrives, and it switches the whole panel,
    // not just the strength row.
    hidden["strength"] = 0;
    RunnerDetail::current->Init(Own(hidden));
    EXPECT_FALSE(RunnerDetail::current->extendedStatsPanel.Get()->ActiveSelf());
    EXPECT_TRUE(RunnerDetail::current->noExtendedStatsPanel.Get()->ActiveSelf());

    const int32_t seed = FocusTenSeed();
    ASSERT_NE(seed, 0);
    JSONObject h = Hound(2, "Sharp");
    h["focus"] = 95;
    h["strength"] = 25;
    auto hound = Own(h);
    // Added before Init, so that the rows and slots are worked out with the piece. Its fourth
    // argument is 2, the id of the hound under test, where the seed search passes 0.
    s->player().equipment.push_back(ItemData::CreateEquipment(55, seed, 2, 2, 0));
    RunnerDetail::current->Init(hound);
    EXPECT_TRUE(RunnerDetail::current->extendedStatsPanel.Get()->ActiveSelf());
    // These are the values the bars are heading for, so they can be checked without waiting for
    // the tween.
    const auto rows = RunnerDetail::current->RowTargets();
    EXPECT_EQ(rows[0].number, "25");
    // (25 + 20) / 90 is 0.5, the fill the bar has reached further down.
    EXPECT_FLOAT_EQ(rows[0].base, 45.0f / 90.0f);
    EXPECT_EQ(rows[2].number, "100%");
    // Focus 95 plus the piece's 10 makes 105, so the bonus target is 1.05 while the text above
    // stops at 100%.
    EXPECT_FLOAT_EQ(rows[2].bonus, 1.05f);
    EXPECT_EQ(RunnerDetail::current->statRows[2].number.Get()->GetText(), "<b>100%</b>");
    // Every bar fills at one bar a second from empty.
    Run(1.1f);
    // The target of 1.05 is drawn as a full bar, 1.0.
    EXPECT_FLOAT_EQ(RunnerDetail::current->statRows[2].bonus.Get()->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(RunnerDetail::current->statRows[0].base.Get()->fillAmount, 0.5f);
    // A slot-2-only hound: empty slot 1, the goggles, empty slot 3.
    EXPECT_EQ(SlotsShown(RunnerDetail::current->Slots()), (std::vector<int>{1, 20, 3}));
    // Breeder 2, the number OwnHoundJSON writes, is shown by name.
    EXPECT_EQ(RunnerDetail::current->breeder.Get()->GetText(), "Bella Borzoi");
}

TEST_F(KennelDetail, DnaButtonNeedsBothParents) {
    JSONObject h = Hound(3, "Half");
    h["sire"] = 11;
    RunnerDetail::current->Init(Own(h));
    EXPECT_FALSE(RunnerDetail::current->dnaButton.Get()->ActiveSelf());
    // The sire alone was not enough: OwnHoundJSON leaves `dam` at 0, which counts as no parent.
    h["dam"] = 12;
    RunnerDetail::current->Init(Own(h));
    EXPECT_TRUE(RunnerDetail::current->dnaButton.Get()->ActiveSelf());
}

// Another player's hound comes by id: stats withheld, its pieces rebuilt from seeds, its form
// or the no-stats text, and for a friend the treat tip.
TEST_F(KennelDetail, ShortProfileOfAnotherPlayersHound) {
    // `nextTreatFromNow` is in seconds: -60 is already past, so the hound can be fed, and 7200
    // still lies ahead, so the tip counts down. `form` is used only without extStats; with them
    // the text is fixed below.
    struct Case {
        const char* what;
        bool extStats;
        bool isFriend;
        int64_t nextTreatFromNow;
        std::string form;
        std::string tip;  // empty: no treat inventory
    };
    const Case cases[] = {
        {"no public starts, not a friend", false, false, 0, "NO PUBLIC\nRACE STATS", ""},
        {"a friend's hound ready for a treat", true, true, -60, "", "DRAG TO FEED HOUND"},
        {"a friend's hound treated lately", true, true, 2 * 3600, "", "CAN FEED IN "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JSONObject h = Hound(900, "Visitor", 1);
        h["strength"] = 0;
        h["owner"] = "Bob";
        h["ownerID"] = 42;
        h["slot2"] = FocusTenSeed();
        h["nextTreat"] = Now() + c.nextTreatFromNow;
        if (c.extStats) {
            JSONObject ext = JSONObject::object();
            ext["wet"] = "6 4-2-0";
            ext["dry"] = "1 0-0-1";
            ext["short"] = "3 2-1-0";
            ext["medium"] = "2 1-0-0";
            ext["long"] = "2 1-1-0";
            h["extStats"] = ext;
        }
        JSONObject user = JSONObject::object();
        // The uid equals the hound's ownerID, which ties the profile to this user. The friend flag
        // is set before the profile opens, since it decides whether the treat inventory shows.
        user["uid"] = 42;
        user["name"] = "Bob";
        if (auto u = UserData::Create(user)) {
            u->isFriend = c.isFriend;
        }
        JSONObject reply = JSONObject::object();
        reply["dog"] = h;
        s->http->AddReply("getRunner.php?id=900", GameManagerScene::Reply(reply.dump()));
        // Opens the profile as a link would, so the id in the text has to end up in the request
        // answered above.
        s->gm().HandleGenericLinks("ViewRunner 900");
        Frames(3);
        RunnerDetailShort* d = RunnerDetailShort::current;
        ASSERT_TRUE(d->Showing());
        const std::string form = d->raceStatsExt.Get()->GetText();
        if (c.extStats) {
            // The profile joins the number and the record with a no-break space, so a line cannot
            // wrap between them, and shortens the medium distance to Med.
            EXPECT_EQ(form,
                      "Wet: 6\u00A04-2-0\nDry: 1\u00A00-0-1\nShort: 3\u00A02-1-0\nMed: "
                      "2\u00A01-0-0\nLong: 2\u00A01-1-0");
        } else {
            EXPECT_EQ(form, c.form);
        }
        EXPECT_EQ(d->owner.Get()->GetText(), "Bob");
        EXPECT_EQ(SlotsShown(d->Slots()), (std::vector<int>{1, 20, 3}));
        EXPECT_EQ(d->myFriendInventory.Get()->ActiveSelf(), !c.tip.empty());
        if (!c.tip.empty()) {
            // Only part of the tip is compared, because the remaining time follows "CAN FEED IN ".
            EXPECT_THAT(d->treatTipText.Get()->GetText(), HasSubstr(c.tip));
        }
        d->Close(true);
        // Forgets Bob, so that the friend flag of one case cannot reach the next.
        UserData::cached().clear();
    }
    // Three cases, three requests: a hound seen before is fetched again, not shown from memory.
    EXPECT_EQ(Requests("getRunner.php?id=900"), 3);
}

TEST_F(KennelDetail, AShortProfileForNoHoundSendsNothing) {
    // Id 0 stands for no hound, as it does in the sire and dam keys, so it must not turn into a
    // request.
    RunnerDetailShort::current->Init(int64_t{0});
    Frames(2);
    EXPECT_EQ(Requests("getRunner.php"), 0);
}

// Three offers in a container 1000 wide, each "BUY FOR" its price, breeders named or blank;
// a tap buys at once and the kennels come back with the new hound.
TEST_F(KennelDetail, MarketOffersLayOutAndATapBuys) {
    JSONObject reply = JSONObject::object();
    reply["market_refresh"] = Now() + 3600;
    reply["mr"] = JSONObject::array();
    // Only breeder 1 is expected to have a name; 0 and 6 check that a number without one leaves
    // the text blank after the label.
    const int breeders[3] = {1, 0, 6};
    for (int i = 0; i < 3; ++i) {
        JSONObject o = JSONObject::object();
        o["name"] = "Offer " + std::to_string(i);
        o["description"] = "Likes long walkies on the beach";
        // Gives 300, 1300 and 2300; the middle one is past a thousand, which shows the comma in
        // "1,300".
        o["cost"] = 300 + i * 1000;
        o["breeder"] = breeders[i];
        o["color1"] = 0x8B5A2B;
        o["color2"] = 0xFFFFFF;
        o["color3"] = 0x222222;
        o["gender"] = 1 + i % 2;
        reply["mr"].push_back(o);
    }
    s->http->AddReply("getMarket.php", GameManagerScene::Reply(reply.dump()));
    Market::current->Init();
    Frames(3);
    const auto& offers = Market::current->Offers();
    ASSERT_EQ(offers.size(), 3u);
    // Steps of 340 put the third offer at 680, which leaves it 320 of the 1000 wide container.
    const float xs[3] = {0, 340, 680};
    const char* breederTexts[3] = {"Breeder: Collars McGee", "Breeder: ", "Breeder: "};
    for (size_t i = 0; i < 3; ++i) {
        MarketListItem* o = offers[i].Get();
        EXPECT_FLOAT_EQ(o->Owner().GetRect()->AnchoredPosition().x, xs[i]);
        EXPECT_EQ(o->breederName.Get()->GetText(), breederTexts[i]);
        EXPECT_EQ(Utils::ColorToUInt(o->blanketNumber.Get()->color), 0x7F7F7Fu);  // white less half
    }
    EXPECT_EQ(offers[1].Get()->cost.Get()->GetText(), "<b>BUY FOR <sprite=0>1,300</b>");
    EXPECT_FLOAT_EQ(Market::current->listContainer.Get()->GetRect()->SizeDelta().x, 1000.0f);

    // Both replies are queued before the tap, because a purchase leads straight on to loading the
    // kennels. The choice is the offer's index, and the 55 returned is the id of the hound in the
    // kennels reply.
    s->http->AddReply("buyMarketRunner.php?choice=1",
                      GameManagerScene::Reply("{\"success\":55,\"cash\":\"700\"}"));
    s->http->AddReply("getKennels.php",
                      GameManagerScene::Reply(KennelsReply({Hound(55, "Offer 1")}, 2).dump()));
    s->Click("KennelScreens/Market/Panel/Offers/List/Offer1");
    Frames(4);
    EXPECT_EQ(Requests("buyMarketRunner.php?choice=1"), 1);
    EXPECT_FALSE(Market::current->Showing());
    EXPECT_TRUE(Kennels::current->Showing());
    EXPECT_EQ(Row(0)->runner->name, "Offer 1");
}

TEST_F(KennelDetail, TheMarketReloadsWhenItsPeriodEnds) {
    JSONObject reply = JSONObject::object();
    // Both replies carry this same end time, so the second list arrives when its period is already
    // over.
    reply["market_refresh"] = Now() + 2;
    reply["mr"] = JSONObject::array();
    s->http->AddReply("getMarket.php", GameManagerScene::Reply(reply.dump()));
    // The next list's period already over (a clock gone wrong): no reloading every frame.
    s->http->AddReply("getMarket.php", GameManagerScene::Reply(reply.dump()));
    Market::current->Init();
    Frames(3);
    Run(3.0f);
    // One request came from Init and one when the two seconds ran out. The further second below
    // must add none, although the end time is still in the past.
    EXPECT_EQ(Requests("getMarket.php"), 2);
    Run(1.0f);
    EXPECT_EQ(Requests("getMarket.php"), 2);
    EXPECT_TRUE(Market::current->Showing());
}

}  // namespace
}  // namespace mw
