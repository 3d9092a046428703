#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platformui/ScreenVideoPresenter.h"
#include "engine/services/LocalRewardedVideo.h"
#include "overlay_fixture.h"

namespace mw {
namespace {

using Screen = ScreenVideoPresenter;

// A 3-second video behind a 0.5-second load, shown through the on-screen overlay.
class OverlayVideo : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        options.adLoadSeconds = 0.5;
        options.adLengthSeconds = 3.0;
        presenter = std::make_unique<Screen>(*engine);
        ads = std::make_unique<LocalRewardedVideo>(options, *presenter);
        RewardedVideo::Listener l;
        l.onLoaded = [this](const std::string& p) { log.push_back("loaded " + p); };
        l.onShowFailed = [this](const std::string& p, const std::string&) {
            log.push_back("showfailed " + p);
        };
        l.onShowCompleted = [this](const std::string& p, bool completed) {
            log.push_back((completed ? "watched " : "skipped ") + p);
        };
        ads->Initialize("game", false, l);
        ads->Load("rewardedVideo");
        Seconds(0.6);
        EXPECT_EQ(log, (std::vector<std::string>{"loaded rewardedVideo"}));
        log.clear();
        ads->Show("rewardedVideo");
        Frames(1);
    }
    void TearDown() override {
        ads.reset();
        presenter.reset();
        OverlayFixture::TearDown();
    }
    // The service is polled once a frame, as the game does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ads->Update(kDt);
            engine->Step(kDt);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    PlatformServiceOptions options;
    std::unique_ptr<Screen> presenter;
    std::unique_ptr<LocalRewardedVideo> ads;
    std::vector<std::string> log;
};

TEST_F(OverlayVideo, CountdownRunsOutAndReportsWatched) {
    ControlTester ui(*engine);
    ASSERT_TRUE(presenter->Showing());
    EXPECT_EQ(ui.TextOf(Screen::kCountdownName), "<b>3</b>");
    EXPECT_EQ(ui.TextOf("VideoTitle"), "<b>Sandbox video</b>");
    // The game behind gets no clicks while the video plays.
    ui.Click("BehindButton");
    EXPECT_EQ(behindClicks, 0);
    Seconds(1.5);
    EXPECT_EQ(ui.TextOf(Screen::kCountdownName), "<b>2</b>");
    EXPECT_EQ(presenter->CountdownSeconds(), 2);
    Seconds(1.0);
    EXPECT_EQ(ui.TextOf(Screen::kCountdownName), "<b>1</b>");
    EXPECT_TRUE(log.empty());
    Seconds(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"watched rewardedVideo"}));
    EXPECT_FALSE(presenter->Showing());
    Seconds(0.5);
    EXPECT_EQ(engine->Find(Screen::kRootName), nullptr);
    ui.Click("BehindButton");
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(OverlayVideo, SkipAppearsAfterTheFirstSecondAndReportsSkipped) {
    ControlTester ui(*engine);
    EXPECT_FALSE(presenter->SkipVisible());
    EXPECT_FALSE(ui.Click(Screen::kSkipName)) << "no skip button yet";
    Seconds(AutoVideoPresenter::kSkipAfterSeconds);
    ASSERT_TRUE(presenter->SkipVisible());
    ASSERT_TRUE(ui.Click(Screen::kSkipName));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"skipped rewardedVideo"}));
    // Once skipped, running out the old length reports nothing more.
    Seconds(3.0);
    EXPECT_EQ(log.size(), 1u);
    // The next video can be loaded and shown again.
    ads->Load("rewardedVideo");
    Seconds(0.6);
    ads->Show("rewardedVideo");
    Frames(2);
    EXPECT_TRUE(presenter->Showing());
    EXPECT_EQ(ui.TextOf(Screen::kCountdownName), "<b>3</b>");
}

TEST_F(OverlayVideo, ScreenshotCoversTheWholeScreen) {
    Seconds(1.4);
    auto px = Screenshot("overlay_video.png");
    // Nothing of the game's green button shows: the sky at the top, the turf at the bottom.
    Color top = PixelAt(px, 1280, 100, 200);
    EXPECT_GT(top.b, 0.8f);
    Color bottom = PixelAt(px, 1280, 300, 700);
    EXPECT_GT(bottom.g, bottom.r);
    EXPECT_TRUE(presenter->SkipVisible());
}

}  // namespace
}  // namespace mw
