#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "betting/RaceChoiceListItem.h"
#include "betting/RaceList.h"
#include "betting/RaceListItem.h"
#include "betting/RaceResults.h"
#include "betting/RaceSelection.h"
#include "betting/ResultItem.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/UIImage.h"
#include "kennel/DogSelect.h"
#include "kennel/KennelListItem.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "kennel/RunnerSelection.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "tests/e2e/market_fixture.h"
#include "ui/QLVerticalList.h"

namespace mw {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kBox = "Popups/GameMessage/Panel/";
constexpr const char* kResults = "BettingScreens/RaceResults/";

// A new player races the hound bought at the market against the real server: a private race
// from the hound's detail, and an entry into a programme race from the race list. The server's
// random source is seeded, so the runs repeat and the hound places.
class RacingEndToEnd : public e2e::MarketFixture {
protected:
    void ConfigureServer(server::GameServerConfig& config) override {
        config.settings.randomSeed = 7;
        // Entries freeze two races before the start, so the entered race comes round soon.
        config.settings.entryClose = 100;
    }
    void SetUp() override {
        RaceFixture::SetUp();
        shotDir_ = std::filesystem::current_path() / "screens" / "racing_e2e";
        std::printf("racing screenshots: %s\n", shotDir_.string().c_str());
    }

    int64_t ServerCash() const { return Db("SELECT cash FROM players WHERE uid=" + Uid()); }
    KennelListItem* Kennel(int i) const {
        GameObject* o = Shown(std::string(kYard) + "Kennel" + std::to_string(i));
        return o ? o->GetComponent<KennelListItem>() : nullptr;
    }
    // A tap on an object itself: rows and cards of one list share their names.
    bool Tap(GameObject& o) {
        if (!o.ActiveInHierarchy()) {
            ADD_FAILURE() << o.Path() << " is not on screen";
            return false;
        }
        engine_->Events().Click(Application::ScreenCentre(*engine_, o));
        Frames(1);
        return true;
    }

    // The player's hound in the boxes.
    static std::shared_ptr<RunnerRaceData> BoxOf(const RaceData& race, int64_t houndID) {
        for (const auto& entry : race.barriers) {
            if (entry && entry->runnerData && entry->runnerData->id == houndID &&
                entry->runnerData->ownerID > 0) {
                return entry;
            }
        }
        return nullptr;
    }
    // Where the player's hound finished (0: not among the finishers).
    static int32_t PlaceOf(const RaceData& race, int64_t houndID) {
        for (size_t i = 0; i < race.positions.size(); ++i) {
            const auto& r = race.positions[i]->runnerData;
            if (r && r->id == houndID && r->ownerID > 0) {
                return static_cast<int32_t>(i + 1);
            }
        }
        return 0;
    }
    // The player's hound as the client holds it now (a reload of the hounds replaces it).
    std::shared_ptr<RunnerData> Held(int64_t houndID) const { return P().GetRunner(houndID); }

    // Signs in as a new guest and buys the first hound the market offers.
    std::shared_ptr<RunnerData> NewPlayerWithHound() {
        SignInAndLoadRace();
        Settle();
        RunUntil(5, [&] { return P().tutorial.has_value(); });
        CloseBoxes();
        OpenMarket();
        BuyOffer(0);
        CloseBoxes();
        EXPECT_EQ(P().runners.size(), 1u);
        return P().runners.empty() ? nullptr : P().runners.front();
    }

    // The race list row of a race, scrolled into view with the wheel.
    RaceListItem* ListRow(int64_t raceID) {
        GameObject& window = *RaceList::current->list.Get()->Owner().Parent();
        // A row wholly inside the list's window.
        auto find = [&]() -> RaceListItem* {
            engine_->PrepareLayout();
            const Rect w = window.GetRect()->CanvasRect();
            GameObject& list = RaceList::current->list.Get()->Owner();
            for (size_t i = 0; i < list.ChildCount(); ++i) {
                auto* row = list.Child(i)->GetComponent<RaceListItem>();
                if (!row || !list.Child(i)->ActiveInHierarchy() || row->raceID != raceID) {
                    continue;
                }
                const Rect r = list.Child(i)->GetRect()->CanvasRect();
                if (r.y >= w.y && r.y + r.h <= w.y + w.h) {
                    return row;
                }
            }
            return nullptr;
        };
        const Vec2 at = Application::ScreenCentre(*engine_, window);
        for (float direction : {-1.0f, 1.0f}) {
            for (int i = 0; i < 60 && !find(); ++i) {
                engine_->Events().Scroll(at, {0.0f, direction});
                Frames(2);
            }
        }
        Frames(10);  // let the list come to rest
        return find();
    }
    RaceListItem* OpenListAt(int64_t raceID) {
        if (!Shown("RaceListScreens/RaceList")) {
            EXPECT_TRUE(Click("RaceScene/MainInterface/BetButton"));
            Settle();
            EXPECT_TRUE(Click("BettingUI/BettingPanel/Panel/ButtonBar/Races"));
            Settle();
        }
        return ListRow(raceID);
    }
};

// Kennels, the detail, its race button, three choices, one chosen: the hound runs from the box
// its row showed, the results show its prize with the bonus, and the cash is the server's.
TEST_F(RacingEndToEnd, APrivateRaceFromTheHoundsDetailIsRunAndPaid) {
    const auto hound = NewPlayerWithHound();
    ASSERT_NE(hound, nullptr);
    const int32_t racesBefore = hound->races;
    const int32_t energyBefore = hound->fatigue;

    ASSERT_TRUE(Click(std::string(kYard) + "Kennel0"));
    Settle();
    ASSERT_TRUE(RunnerDetail::current->Showing());
    GameObject* raceButton = RunnerDetail::current->Owner().FindDeep("Race");
    ASSERT_NE(raceButton, nullptr);
    ASSERT_TRUE(Tap(*raceButton));
    Settle();
    ASSERT_TRUE(RaceSelection::current->Showing());
    ASSERT_EQ(RaceSelection::current->Choices().size(), 3u);
    Frames(30);
    Shoot("choices");
    // Reopening offers the same three races.
    std::vector<int32_t> boxes;
    std::vector<std::string> tracks;  // what each row shows of its track
    auto track = [](const RaceData& r) {
        return r.location + " " + std::to_string(r.raceLength) + "m " +
               std::to_string(r.trackCondition);
    };
    for (const auto& ref : RaceSelection::current->Choices()) {
        boxes.push_back(ref.Get()->Box());
        tracks.push_back(track(ref.Get()->raceData));
    }
    RaceSelection::current->Refresh();
    Settle();
    ASSERT_EQ(RaceSelection::current->Choices().size(), 3u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(RaceSelection::current->Choices()[i].Get()->Box(), boxes[i]);
    }

    const int64_t cashBefore = ServerCash();
    ASSERT_EQ(cashBefore, P().cash);
    ASSERT_TRUE(Tap(RaceSelection::current->Choices()[1].Get()->Owner()));
    Settle();
    EXPECT_FALSE(RaceSelection::current->Showing());
    EXPECT_FALSE(RunnerDetail::current->Showing());
    EXPECT_FALSE(Kennels::current->Showing());
    RaceScene& scene = *RaceScene::instance;
    ASSERT_TRUE(RunUntil(10, [&] { return scene.race && scene.race->raceID == -1; })) << log_;
    const std::shared_ptr<RaceData> race = scene.race;
    const std::shared_ptr<RunnerRaceData> mine = BoxOf(*race, hound->id);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->barrier, boxes[1]);
    EXPECT_EQ(track(*race), tracks[1]);
    EXPECT_THAT(scene.BoxListText(), HasSubstr("<color=#baff82>"));

    ASSERT_TRUE(RunUntil(10, [&] { return !scene.TransitionEnabled(); })) << log_;
    const float atStart = LeaderX();
    ASSERT_TRUE(RunUntil(30, [&] { return LeaderX() > atStart + 900.0f; })) << log_;
    Shoot("own_race_running");
    ASSERT_TRUE(RunUntil(90, [&] { return Shown(kResults) != nullptr; })) << log_;
    const int32_t place = PlaceOf(*race, hound->id);
    ASSERT_GE(place, 1);
    ASSERT_LE(place, 3) << "the seed no longer places the hound";
    const int32_t prize = race->GetRacePayout(place);
    ASSERT_GT(race->bonusPayout, 0);
    ResultItem* row = nullptr;
    for (const auto& ref : RaceResults::current->Rows()) {
        if (auto* item = ref.Get() ? ref.Get()->GetComponent<ResultItem>() : nullptr;
            item && item->runner == mine) {
            row = item;
        }
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->oddsText.Get()->GetText(), "<sprite=0>" + Utils::NiceNumber(prize) + " +" +
                                                  Utils::NiceNumber(race->bonusPayout));
    // The count-up ends on the server's balance.
    Frames(120);
    Shoot("own_race_results");
    EXPECT_EQ(ServerCash(), cashBefore + prize + race->bonusPayout);
    EXPECT_EQ(P().cash, ServerCash());
    EXPECT_EQ(scene.cashText->GetText(), Utils::NiceNumber(ServerCash()));

    ASSERT_TRUE(Click(std::string(kResults) + "Panel/CloseButton"));
    Settle();
    CloseBoxes();
    Kennels::current->Init();
    Settle();
    CloseBoxes();
    ASSERT_NE(Kennel(0), nullptr);
    const RunnerData& home = *Kennel(0)->runner;
    EXPECT_EQ(home.races, racesBefore + 1);
    EXPECT_LT(home.fatigue, energyBefore);
    EXPECT_FLOAT_EQ(Kennel(0)->fatigueSlider.Get()->fillAmount,
                    static_cast<float>(home.fatigue) / 100.0f);
    // Sent again, the same run is refused and pays nothing.
    bool refused = false;
    GameManager::instance->RequestAPI(
        "instantRace.php?choice=1&runner=" + std::to_string(hound->id),
        [&](const JSONObject& reply) { refused = !json::Has(reply, "race"); }, {}, false);
    Settle();
    CloseBoxes();
    EXPECT_TRUE(refused);
    EXPECT_EQ(P().cash, ServerCash());
}

// The race list, an open race of the hound's grade, the cards, "YES": entered; scratched
// before the freeze and entered again; past the freeze the scratch is refused, the box list
// shows the hound in green, the race runs and its prize is paid once.
TEST_F(RacingEndToEnd, AnEntryFromTheRaceListRunsInTheProgramme) {
    const auto hound = NewPlayerWithHound();
    ASSERT_NE(hound, nullptr);
    ASSERT_TRUE(Click("KennelScreens/Kennels/Panel/CloseButton"));
    Settle();

    // The first race open for entry of the hound's grade, a few races ahead.
    std::shared_ptr<RaceData> target;
    const int64_t current = GameManager::instance->currentRace->raceID;
    for (int64_t id = current + 4; id < current + 39 && !target; ++id) {
        auto race = RaceData::GetCached(id);
        if (race && race->status == 0 && race->grade == hound->grade && race->owner <= 0) {
            target = race;
        }
    }
    ASSERT_NE(target, nullptr) << "no open race of grade " << hound->grade;
    RaceListItem* row = OpenListAt(target->raceID);
    ASSERT_NE(row, nullptr);
    Shoot("race_list");
    EXPECT_EQ(row->action.Get()->GetText(), "Race");

    auto enter = [&] {
        ASSERT_TRUE(Tap(row->Owner()));
        Settle();
        ASSERT_TRUE(RunnerSelection::current->Showing()) << log_.substr(log_.size() - 2500);
        ASSERT_EQ(RunnerSelection::current->Cards().size(), 1u);
        DogSelect* card = RunnerSelection::current->Cards().front().Get();
        EXPECT_EQ(card->runner->id, hound->id);
        Frames(30);
        Shoot("cards");
        ASSERT_TRUE(Tap(card->Owner()));
        Frames(30);
        ASSERT_TRUE(GameMessage::IsShown());
        EXPECT_EQ(GameMessage::currentMsg.header, "Enter Race?");
        Shoot("confirmation");
        ASSERT_TRUE(Click(std::string(kBox) + "Buttons/Button1"));
        Settle();
        EXPECT_FALSE(RunnerSelection::current->Showing());
        EXPECT_THAT(
            GameMessage::currentMsg.body,
            StartsWith(hound->name + " has been entered in the race which will be run in "));
        CloseBoxes();
        ASSERT_NE(Held(hound->id), nullptr);
        EXPECT_EQ(Held(hound->id)->state, 1);
        EXPECT_EQ(Held(hound->id)->enteredIn, target->raceID);
        EXPECT_EQ(
            Db("SELECT COUNT(*) FROM race_entries WHERE race_id=" + std::to_string(target->raceID)),
            1);
    };
    const int64_t cashAtHome = ServerCash();
    enter();
    row = ListRow(target->raceID);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->enteredIcon.Get()->ActiveSelf());
    Shoot("race_list_entered");

    // Scratched while entries are open: the hound is home and the row loses its icon.
    ASSERT_TRUE(Tap(row->Owner()));
    Frames(10);
    EXPECT_EQ(GameMessage::currentMsg.header, "Scratch");
    EXPECT_EQ(GameMessage::currentMsg.body, "Return your hound from this race?");
    ASSERT_TRUE(Click(std::string(kBox) + "Buttons/Button1"));
    Settle();
    CloseBoxes();
    EXPECT_EQ(Held(hound->id)->state, 0);
    EXPECT_EQ(Held(hound->id)->enteredIn, 0);
    row = ListRow(target->raceID);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->enteredIcon.Get()->ActiveSelf());
    EXPECT_EQ(
        Db("SELECT COUNT(*) FROM race_entries WHERE race_id=" + std::to_string(target->raceID)), 0);
    EXPECT_EQ(ServerCash(), cashAtHome);
    EXPECT_EQ(P().cash, cashAtHome);

    enter();
    ASSERT_TRUE(Click("RaceListScreens/RaceList/Panel/CloseButton"));
    Settle();

    // The kennel shows the hound out racing.
    Kennels::current->Init();
    Settle();
    ASSERT_NE(Kennel(0), nullptr);
    EXPECT_THAT(Kennel(0)->icons.Get()->GetText(), HasSubstr("racing-icon"));
    Shoot("kennels_racing");

    // Past the freeze the kennel's return is refused and the hound stays entered.
    const int64_t freeze = target->raceTime - 100;
    ASSERT_TRUE(RunUntil(static_cast<double>(freeze - clock_.Now() + 2),
                         [&] { return clock_.Now() > freeze; }));
    Settle();
    CloseBoxes();
    ASSERT_TRUE(Kennels::current->Showing());
    ASSERT_TRUE(Click(std::string(kYard) + "Kennel0"));
    Frames(10);
    ASSERT_TRUE(GameMessage::IsShown());
    EXPECT_THAT(GameMessage::currentMsg.body,
                HasSubstr(" is entered in Race #" + std::to_string(target->shortRaceID)));
    ASSERT_TRUE(Click(std::string(kBox) + "Buttons/Button1"));
    Settle();
    // The server's refusal is shown; nothing changed on either side.
    EXPECT_TRUE(GameMessage::IsShown());
    EXPECT_FALSE(GameMessage::currentMsg.body.empty());
    EXPECT_EQ(
        Db("SELECT COUNT(*) FROM race_entries WHERE race_id=" + std::to_string(target->raceID)), 1);
    EXPECT_EQ(Held(hound->id)->state, 1);
    EXPECT_THAT(Kennel(0)->icons.Get()->GetText(), HasSubstr("racing-icon"));
    CloseBoxes();
    ASSERT_TRUE(Click("KennelScreens/Kennels/Panel/CloseButton"));
    Settle();

    // The race comes to the boxes with the hound in green, runs and pays once. Results of the
    // races before are closed as a player would.
    RaceScene& scene = *RaceScene::instance;
    auto results = [&] {
        return Shown(kResults) && RaceResults::current->raceData ? RaceResults::current->raceData
                                                                 : nullptr;
    };
    auto closeOthers = [&] {
        if (results() && results()->raceID != target->raceID) {
            RaceResults::current->Close(false);
        }
    };
    ASSERT_TRUE(RunUntil(200, [&] {
        closeOthers();
        return scene.race && scene.race->raceID == target->raceID && !results();
    })) << log_;
    Frames(30);
    const std::shared_ptr<RaceData> race = scene.race;
    const std::shared_ptr<RunnerRaceData> mine = BoxOf(*race, hound->id);
    ASSERT_NE(mine, nullptr);
    // The players' hounds take the first boxes drawn.
    EXPECT_EQ(mine->barrier, race->barrierDrawList.front());
    EXPECT_THAT(scene.BoxListText(),
                HasSubstr(std::to_string(mine->barrier) + ". " + hound->name + "</color>"));
    EXPECT_THAT(scene.BoxListText(), HasSubstr("<color=#baff82>"));
    Shoot("entered_race_boxes");
    const int64_t cashBefore = ServerCash();
    ASSERT_TRUE(RunUntil(120, [&] {
        closeOthers();
        return results() && results()->raceID == target->raceID;
    })) << log_;
    Frames(30);
    Shoot("entered_race_results");
    const int32_t place = PlaceOf(*results(), hound->id);
    ASSERT_GE(place, 1);
    ASSERT_LE(place, 3) << "the seed no longer places the hound";
    ASSERT_TRUE(Click(std::string(kResults) + "Panel/CloseButton"));
    // Paid on the next reply, with its message; another race later nothing more.
    ASSERT_TRUE(RunUntil(60, [&] { return ServerCash() > cashBefore; }));
    const int64_t paid = ServerCash() - cashBefore;
    EXPECT_GE(paid, race->GetRacePayout(place));
    ASSERT_TRUE(RunUntil(60, [&] { return P().cash == ServerCash(); })) << log_;
    ASSERT_TRUE(RunUntil(
        10, [&] { return GameMessage::currentMsg.body.find("finished") != std::string::npos; }));
    EXPECT_THAT(
        GameMessage::currentMsg.body,
        HasSubstr(hound->name + " finished " + ResultItem::PositionText(place) + " in Race #"));
    EXPECT_THAT(GameMessage::currentMsg.body, HasSubstr(" and won <sprite=0>"));
    CloseBoxes();
    Frames(60 * 50);
    EXPECT_EQ(ServerCash(), cashBefore + paid);
    EXPECT_EQ(P().cash, ServerCash());

    // The sweepstakes list from the server's far programme: house races from 41 ahead.
    CloseBoxes();
    if (Shown(kResults)) {
        RaceResults::current->Close(false);
    }
    ASSERT_TRUE(Click("RaceScene/MainInterface/BetButton"));
    ASSERT_TRUE(RunUntil(5, [&] { return Shown("BettingUI/BettingPanel/Panel/ButtonBar/Races"); }))
        << log_.substr(log_.size() - 2000);
    ASSERT_TRUE(Click("BettingUI/BettingPanel/Panel/ButtonBar/Races"));
    Settle();
    ASSERT_TRUE(Click("RaceListScreens/RaceList/Panel/Buttons/Sweepstakes"));
    Settle();
    Frames(20);
    EXPECT_EQ(RaceList::current->title.Get()->GetText(), "SWEEPSTAKES");
    const std::vector<JSONObject>& rows = RaceList::current->list.Get()->rowData;
    const int64_t now = GameManager::instance->currentRace->raceID;
    ASSERT_EQ(rows.size(), 279u);  // no player has made a sweepstakes
    EXPECT_EQ(json::GetInt64(rows.front(), "raceID"), now + 41);
    EXPECT_EQ(json::GetInt64(rows.back(), "raceID"), now + 319);
    Shoot("sweepstakes_list");
}

}  // namespace
}  // namespace mw
