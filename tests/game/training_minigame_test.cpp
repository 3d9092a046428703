#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/ScreenArgs.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Text.h"
#include "kennel/RunnerDetail.h"
#include "minigames/RingArc.h"
#include "minigames/TrainingMiniGame.h"
#include "minigames/TrainingSparkle.h"
#include "race/RunnerData.h"
#include "race_view/RaceScene.h"
#include "race_view/TrackDog.h"
#include "tests/support/HeadlessGame.h"
#include "ui/CountdownText.h"
#include "ui/SoundEffectPlayer.h"

namespace mw::testing {
namespace {

constexpr const char* kTap = "TrainingScreens/TrainingMiniGame/Tap";

// The training game of the shipped race scene, opened as the hound detail opens it, on a
// stand-in server. Taps are judged on the frame clock: steps of the engine of exactly chosen
// lengths put the lap at an exact progress before a tap.
class TrainingGame : public ::testing::Test {
protected:
    explicit TrainingGame(int w = 1280, int h = 720) : game_(w, h) {}

    void SetUp() override {
        game_.Launch();
        game_.LoadScene(GameScenes::kRace);
        game_.Frames(90);  // the race screen's opening transition is over
        hound_ = std::make_shared<RunnerData>();
        hound_->id = 77;
        hound_->name = "Trainee";
        hound_->strength = 22;
        hound_->endurance = 18;
        GameManager::instance->player->runners = {hound_};
    }

    TrainingMiniGame& G() { return *TrainingMiniGame::current; }
    void Open(int32_t difficulty, int32_t type = 0) {
        GameManager::Nav().Open("TrainingMiniGame",
                                ScreenArgs::Training(hound_->id, "c0ffee", difficulty, type));
        game_.Frames(40);  // the ring has grown in
    }
    // A tap judged at the lap's progress as it stands (the frame that handles it takes no
    // time).
    void TapNow() {
        game_.engine().Events().Click(
            Application::ScreenCentre(game_.engine(), *game_.engine().Find(kTap)));
        game_.engine().Step(0.0f);
    }
    // Frames of no length to settle what a tap started, then the lap moved to exactly p by
    // steps that are exact fractions of its float length.
    void LapTo(double p) {
        const float lap = G().ringTween.Duration();
        const double at = G().ringTween.Elapsed();
        double left = p * static_cast<double>(lap) - at;
        while (left > 1e-9) {
            const float step = static_cast<float>(std::min(left, 0.25 * lap));
            game_.engine().Step(step);
            left -= static_cast<double>(step);
        }
    }
    // The first tap starts the game; the lap is at 0.
    void Start() {
        TapNow();
        ASSERT_EQ(G().state, 1);
        ASSERT_FLOAT_EQ(G().LapProgress(), 0.0f);
    }
    // Runs the lap out so the next one starts (the lap just ended is settled).
    void NextLap() {
        const int32_t lap = LapsSeen();
        while (LapsSeen() == lap) {
            game_.engine().Step(0.25f);
        }
    }
    int32_t LapsSeen() {
        if (G().ringTween != lastLap_) {
            lastLap_ = G().ringTween;
            ++laps_;
        }
        return laps_;
    }
    float DogRun() const { return RaceScene::instance->runners[0]->tween.Duration(); }
    int Sent(const std::string& script) const {
        int n = 0;
        for (const auto& r : game_.http->Requests()) {
            n += r.request.url.find(script) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    int Played(std::string_view clip) const {
        int n = 0;
        for (const std::string& c : SoundEffectPlayer::current->Played()) {
            n += c == clip ? 1 : 0;
        }
        return n;
    }

    HeadlessGame game_;
    std::shared_ptr<RunnerData> hound_;
    Tween lastLap_;
    int32_t laps_ = 0;
};

TEST_F(TrainingGame, DifficultySetsEveryValueAndTheBarAndArcFollow) {
    struct Row {
        int32_t d;
        float speed, resistance, value, multiplier, pass, area;
    };
    const Row rows[] = {{0, 130, 5, 17, 0.2f, 35, 90},
                        {50, 210, 7, 15, 0.15f, 30, 55},
                        {100, 290, 9, 13, 0.1f, 25, 20}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.d);
        Open(r.d);
        EXPECT_FLOAT_EQ(G().markerSpeed, r.speed);
        EXPECT_FLOAT_EQ(G().resistance, r.resistance);
        EXPECT_FLOAT_EQ(G().successValue, r.value);
        EXPECT_FLOAT_EQ(G().successiveHitsMultiplier, r.multiplier);
        EXPECT_FLOAT_EQ(G().passAmount, r.pass);
        EXPECT_FLOAT_EQ(G().hitAreaSize, r.area);
        EXPECT_FLOAT_EQ(G().hitAreaSizeInitial, r.area);
        EXPECT_EQ(G().state, 0);
        const Vec2 bar = G().passFailBar.Get()->GetRect()->LocalScale();
        EXPECT_FLOAT_EQ(bar.x, 0.5f);
        EXPECT_FLOAT_EQ(bar.y, r.pass / 100.0f);
        EXPECT_FLOAT_EQ(G().hitRing.Get()->fillAmount * 360.0f, r.area);
        EXPECT_FLOAT_EQ(G().ring.Get()->startDegrees, r.area);
        // Before the first tap: the how-to panel, the hound standing at the start, no drain.
        EXPECT_TRUE(G().howToInfo.Get()->ActiveInHierarchy());
        game_.Frames(120);
        EXPECT_FLOAT_EQ(G().passAmount, r.pass);
        EXPECT_FALSE(RaceScene::instance->runners[0]->tween.IsRunning());
    }
}

// Where in a lap a tap counts: from 12 o'clock (p = 0.75) for hitAreaSize degrees, never past
// the lap's end.
TEST_F(TrainingGame, ATapCountsOnlyInsideTheWindow) {
    struct Case {
        const char* what;
        int32_t d;
        bool widen;  // one empty lap first: the area grows past 90 degrees
        double p;
        bool hit;
    };
    constexpr double kTiny = 1e-5;
    const double end50 = 0.75 + 55.0 / 360.0;
    const Case cases[] = {
        {"just before 12 o'clock on the widest area", 0, false, 0.75 - kTiny, false},
        {"at 12 o'clock", 0, false, 0.75, true},
        {"just inside the window's end", 50, false, end50 - kTiny, true},
        {"just past the window's end", 50, false, end50 + 1e-4, false},
        {"a window over 90 degrees ends with the lap", 0, true, 1.0 - kTiny, true},
        {"and does not reach into the next lap", 0, true, 0.02, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.d);
        Start();
        if (c.widen) {
            NextLap();
            ASSERT_GT(G().hitAreaSize, 90.0f);
        }
        LapTo(c.p);
        const float before = G().passAmount;
        TapNow();
        EXPECT_EQ(G().hitThisTime, c.hit ? 1 : -1);
        EXPECT_EQ(G().passAmount > before, c.hit);
        // The colour shows a miss until a lap starts after it.
        EXPECT_EQ(G().hitRing.Get()->color.ToRGB(), c.hit ? 0x72A648u : 0xCB202Cu);
    }
}

TEST_F(TrainingGame, OnlyTheFirstTapOfALapCounts) {
    for (bool firstHits : {true, false}) {
        SCOPED_TRACE(firstHits ? "after a hit" : "after a miss");
        Open(0);
        Start();
        LapTo(firstHits ? 0.8 : 0.5);
        TapNow();
        LapTo(0.85);
        const float pass = G().passAmount, area = G().hitAreaSize;
        const int32_t boosts = G().speedChangeCounter;
        const size_t sounds = SoundEffectPlayer::current->Played().size();
        TapNow();
        EXPECT_EQ(G().hitThisTime, firstHits ? 1 : -1);
        EXPECT_FLOAT_EQ(G().passAmount, pass);
        EXPECT_FLOAT_EQ(G().hitAreaSize, area);
        EXPECT_EQ(G().speedChangeCounter, boosts);
        EXPECT_EQ(SoundEffectPlayer::current->Played().size(), sounds);
    }
}

// The hound's run: each hit takes 20 s off it, at most four net, a miss or an empty lap puts
// 20 s back; the run keeps the distance it has covered.
TEST_F(TrainingGame, BoostsFollowHitsMissesAndEmptyLaps) {
    Open(0);
    Start();
    EXPECT_FLOAT_EQ(DogRun(), 180.0f);
    LapTo(0.8);
    const float progress = RaceScene::instance->runners[0]->tween.Progress();
    TapNow();
    EXPECT_EQ(G().speedChangeCounter, 1);
    EXPECT_FLOAT_EQ(DogRun(), 160.0f);
    EXPECT_NEAR(RaceScene::instance->runners[0]->tween.Progress(), progress, 1e-6f);
    EXPECT_EQ(G().successiveHits, 0);

    NextLap();  // settles the hit
    EXPECT_EQ(G().successiveHits, 1);
    const float area = G().hitAreaSize;
    EXPECT_FLOAT_EQ(area, 90.0f * 0.88f);
    NextLap();  // a lap without a tap: wider, a boost back, the row kept
    EXPECT_FLOAT_EQ(G().hitAreaSize, area * 1.11f);
    EXPECT_EQ(G().speedChangeCounter, 0);
    EXPECT_FLOAT_EQ(DogRun(), 180.0f);
    EXPECT_EQ(G().successiveHits, 1);
    NextLap();  // no boost left to take back
    EXPECT_EQ(G().speedChangeCounter, 0);
    EXPECT_FLOAT_EQ(DogRun(), 180.0f);

    // Four hits give four boosts; a fifth still scores but gives none. The bar is held in
    // the middle: neither the drain nor the hits end the game.
    for (int hit = 1; hit <= 5; ++hit) {
        G().passAmount = 50.0f;
        NextLap();
        LapTo(0.76);
        G().passAmount = 50.0f;
        TapNow();
        ASSERT_EQ(G().hitThisTime, 1);
        EXPECT_GT(G().passAmount, 50.0f);
        EXPECT_EQ(G().speedChangeCounter, std::min(hit, 4));
    }
    G().passAmount = 50.0f;
    EXPECT_FLOAT_EQ(DogRun(), 100.0f);
    NextLap();
    LapTo(0.3);
    TapNow();  // a miss: a boost back, the area as the difficulty set it
    EXPECT_EQ(G().speedChangeCounter, 3);
    EXPECT_FLOAT_EQ(DogRun(), 120.0f);
    EXPECT_FLOAT_EQ(G().hitAreaSize, 90.0f);
    NextLap();
    EXPECT_EQ(G().successiveHits, 0);
    EXPECT_EQ(G().hitRing.Get()->color.ToRGB(), 0x72A648u);
}

// At d = 0, tapping at 12 o'clock on every lap from the first on a 60-frame clock.
TEST_F(TrainingGame, AtEasiestARunOfHitsWinsOnTheFifth) {
    Open(0);
    TapNow();
    std::vector<float> gains;
    std::vector<float> after;
    while (G().state == 1 && gains.size() < 8) {
        while (G().state == 1 && !(G().hitThisTime == 0 && G().LapProgress() >= 0.75f)) {
            game_.Frames(1);
        }
        const float before = G().passAmount;
        TapNow();
        ASSERT_EQ(G().hitThisTime, 1);
        gains.push_back(G().passAmount - before);
        after.push_back(G().passAmount);
    }
    ASSERT_EQ(gains.size(), 5u);
    const float expected[] = {17.0f, 20.4f, 23.8f, 27.2f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(gains[i], expected[i], 1e-4f) << "hit " << i + 1;
    }
    EXPECT_GT(after[3], 85.0f) << "four hits and the drain between them";
    EXPECT_LT(after[3], 100.0f);
    std::cout << "bar after each hit:";
    for (float a : after) {
        std::cout << " " << a;
    }
    std::cout << "\n";
    EXPECT_EQ(G().state, 2);
    EXPECT_FLOAT_EQ(G().passAmount, 100.0f);
    EXPECT_TRUE(G().successPrompt.Get()->Owner().ActiveSelf());
}

TEST_F(TrainingGame, HitsRingHigherInARowAndTheWinningHitLeavesItToTheSuccessSound) {
    Open(0);
    Start();
    std::vector<float> pitches;
    while (G().state == 1) {
        LapTo(0.76);
        TapNow();
        if (G().state == 1) {
            pitches.push_back(SoundEffectPlayer::current->LastPitch());
            NextLap();
            G().passAmount = std::min(G().passAmount, 80.0f);
            if (pitches.size() == 3) {
                G().passAmount = 99.0f;
            }
        }
    }
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(pitches[1], 1.05946f);
    EXPECT_FLOAT_EQ(pitches[2], 1.05946f * 1.05946f);
    EXPECT_EQ(Played(SoundEffectPlayer::kSuccessDing), 3);
    EXPECT_EQ(Played(SoundEffectPlayer::kTrainingSuccess), 1);
    EXPECT_EQ(SoundEffectPlayer::current->Played().back(), SoundEffectPlayer::kTrainingSuccess);
    EXPECT_TRUE(G().sparkle.Get()->AliveCount() > 0);
}

TEST_F(TrainingGame, TheBarStopsAtBothEnds) {
    // Up: a hit past 100 is a full bar, the win is reported with the check, type and hound.
    Open(0, 1);
    Start();
    G().passAmount = 95.0f;
    LapTo(0.8);
    TapNow();
    EXPECT_FLOAT_EQ(G().passAmount, 100.0f);
    EXPECT_EQ(G().state, 2);
    game_.Frames(2);
    EXPECT_EQ(Sent("runnerTrainNew.php?check=c0ffee&train=1&runner=77"), 1);

    // Down: a miss under the drain empties it; the failure sends nothing.
    Open(0, 0);
    Start();
    G().passAmount = 0.5f;
    LapTo(0.3);
    TapNow();
    EXPECT_FLOAT_EQ(G().passAmount, 0.0f);
    EXPECT_EQ(G().state, 2);
    EXPECT_TRUE(G().failPrompt.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(G().successPrompt.Get()->Owner().ActiveSelf());
    game_.Frames(120);
    EXPECT_EQ(Sent("runnerTrainNew.php"), 1);
    EXPECT_FALSE(G().ring.Get()->Owner().ActiveInHierarchy());
    EXPECT_FALSE(G().passFailBar.Get()->ActiveInHierarchy());
    EXPECT_FALSE(G().marker.Get()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(G().failPrompt.Get()->alpha, 1.0f);
    // Stopped: taps do nothing, the lap and the drain stand still.
    const float lap = G().LapProgress();
    TapNow();
    game_.Frames(60);
    EXPECT_FLOAT_EQ(G().LapProgress(), lap);
    EXPECT_FLOAT_EQ(G().passAmount, 0.0f);
}

TEST_F(TrainingGame, TheServersAnswerSetsTheLineAndTheHound) {
    Open(0);
    JSONObject partial = JSONObject::object();
    partial["strength"] = 40;
    G().TrainingReturn(partial);  // no "training": nothing changes
    EXPECT_EQ(hound_->strength, 22);
    EXPECT_EQ(G().successTrainingTime.Get()->GetText(), "");

    JSONObject reply = JSONObject::object();
    reply["training"] = 10800;
    reply["strength"] = 24;
    reply["endurance"] = 18;
    G().TrainingReturn(reply);
    EXPECT_EQ(G().successTrainingTime.Get()->GetText(), "You may train your hound again in 3h0m");
    EXPECT_EQ(hound_->strength, 24);
    EXPECT_EQ(hound_->trainingEnd, Utils::GetSyncTime() + 10800);
}

// From the profile's TRAIN to the server's answer, on a stand-in server that sends exactly the
// keys the scripts send.
TEST_F(TrainingGame, TheProfileStartsTheGameOnTheServersCheck) {
    const std::string detail =
        "KennelScreens/RunnerDetail/Panel/Body/Sections/Content/Gear/Actions/Train";
    const std::string strength = "Popups/GameMessage/Panel/Buttons/Button1";
    hound_->trainability = 61;
    GameManager::Nav().Open("RunnerDetail", ScreenArgs::Id(hound_->id));
    game_.Frames(30);

    // A refusal (no "check") opens nothing.
    game_.http->AddReply("runnerStartTraining.php", HeadlessGame::Reply("{}"));
    ASSERT_TRUE(game_.Click(detail));
    ASSERT_TRUE(game_.Click(strength));
    game_.Frames(5);
    EXPECT_FALSE(G().Showing());
    EXPECT_EQ(Sent("runnerStartTraining.php?train=0&runner=77"), 1);

    game_.http->AddReply(
        "runnerStartTraining.php",
        HeadlessGame::Reply(R"({"check":"9f86d081884c7d659a2feaa0c55ad015","trainability":61})"));
    ASSERT_TRUE(game_.Click(detail));
    ASSERT_TRUE(game_.Click(strength));
    game_.Frames(5);
    ASSERT_TRUE(G().Showing());
    EXPECT_FALSE(RunnerDetail::current->Showing());
    // Nothing of the race programme can be bet on from the training track.
    EXPECT_FALSE(game_.engine().Find("RaceScene/MainInterface/BetButton")->ActiveInHierarchy());
    EXPECT_EQ(G().hashCheck, "9f86d081884c7d659a2feaa0c55ad015");
    EXPECT_FLOAT_EQ(G().markerSpeed, 130.0f + 1.6f * 39.0f);
    EXPECT_EQ(hound_->trainingEnd, Utils::GetSyncTime() + 300);

    game_.http->AddReply("runnerTrainNew.php",
                         HeadlessGame::Reply(R"({"training":10800,"strength":24,"endurance":18})"));
    game_.Frames(40);
    Start();
    G().passAmount = 99.0f;
    LapTo(0.8);
    TapNow();
    game_.Frames(5);
    EXPECT_EQ(Sent("runnerTrainNew.php?check=9f86d081884c7d659a2feaa0c55ad015&train=0&runner=77"),
              1);
    EXPECT_EQ(G().successTrainingTime.Get()->GetText(), "You may train your hound again in 3h0m");
    EXPECT_EQ(hound_->strength, 24);
    EXPECT_EQ(RunnerDetail::current->RowTargets()[0].number, "24");

    // Back to the profile with its countdown; the game is gone and the race screen shows again.
    game_.Frames(70);
    ASSERT_TRUE(game_.Click("TrainingScreens/TrainingMiniGame/SuccessPrompt/Back"));
    EXPECT_FALSE(G().Showing());
    EXPECT_TRUE(RunnerDetail::current->Showing());
    EXPECT_EQ(RunnerDetail::current->trainingTimer.Get()->timeToCountTo, hound_->trainingEnd);
    EXPECT_TRUE(game_.engine().Find("RaceScene/MainInterface")->ActiveSelf());
    EXPECT_TRUE(game_.engine().Find("RaceScene/MainInterface/BetButton")->ActiveInHierarchy());
}

// The ring's art where the marker stands at both ends of the window: the marker is hollow, so
// its centre shows the band under it, green on the window's side and the ring's colour on the
// other.
TEST_F(TrainingGame, TheGreenArcIsTheWindowAtEveryWidth) {
    for (int32_t d : {0, 50, 100}) {
        Open(d);
        Start();
        const float area = G().hitAreaSize;
        SCOPED_TRACE("hit area " + std::to_string(area));
        // The window's two ends, a millionth of a lap inside (at p = 1 the next lap starts).
        for (double p : {0.75 + 1e-6, 0.75 + static_cast<double>(area) / 360.0 - 1e-6}) {
            LapTo(p);
            game_.engine().Step(0.0f);
            const bool start = p < 0.76;
            const std::string name =
                "training_window_" + std::to_string(d) + (start ? "_start" : "_end");
            const std::vector<uint8_t> px =
                SaveScreen(game_.engine(), *game_.engine().GetRenderer(), name);
            // The marker's centre in screen pixels, and the clockwise direction there.
            GameObject& m = *G().marker.Get();
            const Vec2 c = Application::ScreenCentre(game_.engine(), m);
            const Vec2 ringCentre = Application::ScreenCentre(game_.engine(), *G().ringRoot.Get());
            const Vec2 out{c.x - ringCentre.x, c.y - ringCentre.y};
            const float len = std::sqrt(out.x * out.x + out.y * out.y);
            // Clockwise on screen (y down): the outward direction turned by +90 degrees.
            const Vec2 cw{-out.y / len, out.x / len};
            auto rgb = [&](float along) {
                const int x = static_cast<int>(std::lround(c.x + cw.x * along));
                const int y = static_cast<int>(std::lround(c.y + cw.y * along));
                const size_t at = (static_cast<size_t>(y) * game_.Width() + x) * 4;
                return (uint32_t{px[at]} << 16) | (uint32_t{px[at + 1]} << 8) | px[at + 2];
            };
            auto green = [](uint32_t colour) {
                const int r = colour >> 16, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
                return g > r + 30 && g > b + 30;
            };
            // A few pixels either side of the centre, inside the marker's hole.
            const bool before = green(rgb(-3.0f)), after = green(rgb(3.0f));
            if (start) {
                EXPECT_FALSE(before) << name;
                EXPECT_TRUE(after) << name;
            } else {
                EXPECT_TRUE(before) << name;
                EXPECT_FALSE(after) << name;
            }
        }
    }
}

TEST_F(TrainingGame, PicturesOfTheGame) {
    Open(30);
    game_.Screenshot("training_before_first_tap");
    Start();
    LapTo(0.4);
    TapNow();
    game_.Frames(8);
    game_.Screenshot("training_after_miss");
    NextLap();
    LapTo(0.78);
    TapNow();
    game_.Frames(6);
    EXPECT_GT(G().sparkle.Get()->AliveCount(), 0);
    game_.Screenshot("training_after_hit");
    G().passAmount = 99.0f;
    NextLap();
    LapTo(0.78);
    TapNow();
    JSONObject reply = JSONObject::object();
    reply["training"] = 10800;
    G().TrainingReturn(reply);
    game_.Frames(70);
    game_.Screenshot("training_success");
    Open(30);
    Start();
    G().passAmount = 0.1f;
    game_.Frames(40);
    ASSERT_EQ(G().state, 2);
    game_.Frames(70);
    game_.Screenshot("training_failure");
}

// Opened while the race screen is still fading in from its opening: the race information
// stays hidden behind the game until it closes.
TEST(TrainingOverTheRaceScreen, TheRaceInterfaceStaysHiddenUntilTheGameCloses) {
    HeadlessGame game(1280, 720);
    game.Launch();
    game.LoadScene(GameScenes::kRace);
    auto hound = std::make_shared<RunnerData>();
    hound->id = 5;
    GameManager::instance->player->runners = {hound};
    GameManager::Nav().Open("TrainingMiniGame", ScreenArgs::Training(5, "ab", 0, 0));
    game.Frames(120);
    GameObject* info = game.engine().Find("RaceScene/MainInterface");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->ActiveSelf());
    TrainingMiniGame::current->RestartTraining();
    game.Frames(2);
    EXPECT_TRUE(info->ActiveSelf());
}

// The ring round and whole, and nothing of the game out of the window or run together, at
// every window shape.
TEST(TrainingLayoutShapes, TheRingIsRoundAndWholeAtEveryShape) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{
             {1280, 720}, {720, 1280}, {2400, 1080}, {1024, 768}, {640, 360}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        HeadlessGame game(w, h);
        game.Launch();
        game.LoadScene(GameScenes::kRace);
        auto hound = std::make_shared<RunnerData>();
        hound->id = 5;
        hound->name = "Bartholomew Quickfoot XV";
        GameManager::instance->player->runners = {hound};
        GameManager::Nav().Open("TrainingMiniGame", ScreenArgs::Training(5, "ab", 0, 0));
        game.Frames(60);
        const Rect ring = TrainingMiniGame::current->ring.Get()->CanvasRect();
        EXPECT_NEAR(ring.w, ring.h, 0.01f);
        GameObject* root = game.engine().Find("TrainingScreens");
        const Rect window = root->GetRect()->CanvasRect();
        EXPECT_GE(ring.x, window.x);
        EXPECT_GE(ring.y, window.y);
        EXPECT_LE(ring.x + ring.w, window.x + window.w);
        EXPECT_LE(ring.y + ring.h, window.y + window.h);
        EXPECT_NEAR(ring.x + ring.w * 0.5f, window.w * 0.5f, 0.5f) << "centred across";
        // Round on the screen too: a canvas unit is as wide as it is high.
        const Vec2 scale = TrainingMiniGame::current->ring.Get()->GetRect()->CanvasScale();
        EXPECT_FLOAT_EQ(scale.x, scale.y);
    }
}

}  // namespace
}  // namespace mw::testing
