#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/Player.h"
#include "engine/draw/Text.h"
#include "kennel/KennelListItem.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "minigames/TrainingMiniGame.h"
#include "race/RunnerData.h"
#include "tests/e2e/market_fixture.h"
#include "ui/CountdownText.h"

namespace mw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The training game against the real server, played as a new player.
class TrainingEndToEnd : public e2e::MarketFixture {
protected:
    static constexpr const char* kDetail =
        "KennelScreens/RunnerDetail/Panel/Body/Sections/Content/Gear/";
    static constexpr const char* kTap = "TrainingScreens/TrainingMiniGame/Tap";
    static constexpr const char* kBox = "Popups/GameMessage/Panel/";

    TrainingMiniGame& G() const { return *TrainingMiniGame::current; }
    KennelListItem* Row(int i) const {
        GameObject* o = engine_->Find(std::string(kYard) + "Kennel" + std::to_string(i));
        return o ? o->GetComponent<KennelListItem>() : nullptr;
    }
    // The cheapest offer of the market, bought.
    void BuyAHound() {
        OpenMarket();
        BuyOffer(CheapestOffer().position);
        ASSERT_EQ(P().runners.size(), 1u);
    }
    // Train, then "Strength" in the box: the game opens on the server's check.
    void StartTraining() {
        ASSERT_TRUE(Click(std::string(kDetail) + "Actions/Train"));
        Frames(2);
        ASSERT_EQ(GameMessage::currentMsg.body, "Train your hound in Strength or Endurance?");
        ASSERT_TRUE(Click(std::string(kBox) + "Buttons/Button1"));
        Settle();
        ASSERT_TRUE(TrainingMiniGame::current && G().Showing()) << log_;
        Frames(40);
    }
    // Taps on the first frame of every lap at which the marker has reached 12 o'clock: the
    // lap's progress as the frames leave it, which the game judges the tap by.
    void WinByTapping() {
        ASSERT_TRUE(Click(kTap));  // the first tap starts the game
        for (int laps = 0; G().state == 1 && laps < 40; ++laps) {
            ASSERT_TRUE(RunUntil(5, [&] {
                return G().state != 1 || (G().hitThisTime == 0 && G().LapProgress() >= 0.75f);
            }));
            if (G().state != 1) {
                break;
            }
            const float p = G().LapProgress();
            ASSERT_LE(p, G().WindowEnd()) << "the window is narrower than a frame";
            ASSERT_TRUE(Click(kTap));
            ASSERT_EQ(G().hitThisTime, 1) << "lap " << laps << " at " << p;
        }
        ASSERT_EQ(G().state, 2);
        ASSERT_FLOAT_EQ(G().passAmount, 100.0f);
    }
    int ServerSaw(const std::string& script) const {
        const std::string log = serverFixture_->LogText();
        int n = 0;
        for (size_t at = log.find(script); at != std::string::npos; at = log.find(script, at + 1)) {
            ++n;
        }
        return n;
    }
};

TEST_F(TrainingEndToEnd, ANewPlayerTrainsAHoundAndThenLosesAGame) {
    SignInAndLoadRace();
    Settle();
    CloseBoxes();
    BuyAHound();
    const auto hound = P().runners[0];
    const std::string id = std::to_string(hound->id);
    const int64_t strengthBefore =
        Db("SELECT json_extract(attrs, '$.strength') FROM runners WHERE id=" + id);
    ASSERT_EQ(hound->strength, strengthBefore);

    // The hound's detail, "Train", "Strength".
    ASSERT_TRUE(Click(std::string(kYard) + "Kennel0"));
    Settle();
    ASSERT_TRUE(RunnerDetail::current->Showing());
    StartTraining();
    EXPECT_EQ(G().hashCheck.size(), 32u);
    EXPECT_EQ(G().trainingType, 0);
    EXPECT_FALSE(RunnerDetail::current->Showing());
    EXPECT_FALSE(Kennels::current->Showing());
    // The how-to panel, the hound standing at the start of the empty track.
    EXPECT_TRUE(Shown("TrainingScreens/TrainingMiniGame/HowTo"));
    TrackDog* dog = RaceScene::instance->runners[0].Get();
    ASSERT_NE(dog, nullptr);
    EXPECT_FALSE(dog->tween.IsRunning());
    EXPECT_FLOAT_EQ(dog->GetTransform().LocalPosition().x, 368.0f);
    EXPECT_FALSE(Shown("FinishLine"));
    Shoot("training/before_first_tap");

    const int64_t before = clock_.Now();
    WinByTapping();
    Shoot("training/won");
    EXPECT_GE(clock_.Now() - before, 8) << "the server counts no win quicker than this";
    EXPECT_GT(dog->GetTransform().LocalPosition().x, 368.0f);
    Settle();
    EXPECT_EQ(G().successTrainingTime.Get()->GetText(), "You may train your hound again in 3h0m");
    EXPECT_EQ(ServerSaw("runnerTrainNew.php"), 1);
    const int64_t strengthAfter =
        Db("SELECT json_extract(attrs, '$.strength') FROM runners WHERE id=" + id);
    EXPECT_EQ(strengthAfter, strengthBefore + (strengthBefore < 40 ? 2 : 1));
    EXPECT_EQ(hound->strength, strengthAfter);
    EXPECT_EQ(RunnerDetail::current->RowTargets()[0].number, std::to_string(strengthAfter));
    EXPECT_EQ(Db("SELECT training FROM runners WHERE id=" + id), clock_.Now() + 3 * 3600);
    Frames(70);
    Shoot("training/success");

    // Back: the race programme, the kennels and the detail with its countdown.
    ASSERT_TRUE(Click("TrainingScreens/TrainingMiniGame/SuccessPrompt/Back"));
    Settle();
    EXPECT_FALSE(G().Showing());
    EXPECT_TRUE(Kennels::current->Showing());
    EXPECT_TRUE(RunnerDetail::current->Showing());
    EXPECT_TRUE(Shown("RaceScene/MainInterface"));
    EXPECT_TRUE(Shown("FinishLine"));
    ASSERT_TRUE(RunUntil(5, [&] { return RaceScene::instance->race->raceID > 0; }));
    EXPECT_THAT(Text(std::string(kDetail) + "TrainingTimer"), HasSubstr("TRAIN AGAIN IN 2h"));
    EXPECT_EQ(RunnerDetail::current->trainingTimer.Get()->timeToCountTo, hound->trainingEnd);
    EXPECT_THAT(Row(0)->icons.Get()->GetText(), Not(HasSubstr("weights-icon")));
    Shoot("training/back_in_detail");
    ASSERT_TRUE(Click(std::string(kDetail) + "Actions/Train"));
    Frames(2);
    EXPECT_EQ(GameMessage::currentMsg.body, "You cannot train your hound yet");
    EXPECT_EQ(GameMessage::currentMsg.header, "Not Ready");
    CloseBoxes();

    // Three hours on, a second game: started, then left without a tap until the bar is empty.
    clock_.Set(clock_.Now() + 3 * 3600 + 60);
    elapsed_ += 3 * 3600 + 60;
    Frames(2);
    // The yard and the detail drawn again, as opening them later would: ready to train.
    Kennels::current->RefreshKennels();
    RunnerDetail::current->Refresh();
    Frames(2);
    ASSERT_THAT(Row(0)->icons.Get()->GetText(), HasSubstr("weights-icon"));
    StartTraining();
    ASSERT_TRUE(Click(kTap));
    ASSERT_TRUE(RunUntil(60, [&] { return G().state == 2; }));
    EXPECT_FLOAT_EQ(G().passAmount, 0.0f);
    EXPECT_TRUE(Shown("TrainingScreens/TrainingMiniGame/FailPrompt"));
    // The started training is used up, and the row says so at once.
    EXPECT_THAT(Row(0)->icons.Get()->GetText(), Not(HasSubstr("weights-icon")));
    Settle();
    Frames(70);
    Shoot("training/failure");
    EXPECT_EQ(ServerSaw("runnerTrainNew.php"), 1) << "a lost game sends nothing";
    EXPECT_EQ(Db("SELECT json_extract(attrs, '$.strength') FROM runners WHERE id=" + id),
              strengthAfter);
    ASSERT_TRUE(Click("TrainingScreens/TrainingMiniGame/FailPrompt/Back"));
    Settle();
    EXPECT_TRUE(RunnerDetail::current->Showing());
    EXPECT_THAT(Text(std::string(kDetail) + "TrainingTimer"), HasSubstr("TRAIN AGAIN IN"));
}

}  // namespace
}  // namespace mw
