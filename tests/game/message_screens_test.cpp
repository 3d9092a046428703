#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "core/AchievementMessage.h"
#include "core/GameMessage.h"
#include "core/Loading.h"
#include "tests/support/HeadlessGame.h"

namespace mw {
namespace {

// The race screen with its popups, drawn headless at 1280x720.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game_.Launch();
        game_.LoadScene(GameScenes::kRace);
    }

    std::vector<uint8_t> Shoot(const std::string& name, int frames = 3) {
        game_.Frames(frames);
        return game_.Screenshot(name);
    }
    static Color At(const std::vector<uint8_t>& px, int x, int y) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    }

    mw::testing::HeadlessGame game_{1280, 720};
};

TEST_F(ScreenFixture, MessageBoxDarkensTheScreenBehindItsPanel) {
    const auto before = Shoot("race_screen", 120);  // the race set up, uncovered
    GameMessage::AddMessage(
        "Your hound <color=#FFB000>Biscuit Bolt</color> won the race at Dunmore and earned "
        "<sprite=0>1,250.",
        "RACE WON", "Item-4", "COLLECT", {}, "LATER", {});
    const auto px = Shoot("message_box");
    // The corner shows the scene at half brightness.
    const Color sceneCorner = At(before, 5, 715), dimCorner = At(px, 5, 715);
    EXPECT_NEAR(dimCorner.g, sceneCorner.g * 0.5f, 0.03f);
    // The middle of the panel's lower half is the panel colour over the darkened scene.
    const Color panel = At(px, 640, 420);
    EXPECT_NEAR(panel.r, 0x1E / 255.0f, 0.04f);
    EXPECT_NEAR(panel.b, 0x3A / 255.0f, 0.05f);
}

TEST_F(ScreenFixture, AchievementBoxAndLoadingOverlay) {
    GameMessage::AddMessage("You reached rank 5! Bets up to <sprite=0>5,000 are open.", "",
                            "Promoted", "OK", {}, "", {});
    // Let the confetti spread.
    const auto px = Shoot("achievement_box", 40);
    EXPECT_TRUE(AchievementMessage::IsShown());
    AchievementMessage::Close(true);
    Loading::Show();
    Shoot("loading_overlay", 20);
    EXPECT_TRUE(Loading::IsShown());
}

}  // namespace
}  // namespace mw
