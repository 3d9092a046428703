/*
 * Pins the counting behind the loading overlay: each Show needs its own Hide, and a scene without
 * an overlay leaves the count alone. The count is static, so the second test zeroes it itself
 * after loading its scene.
 */
#include <gtest/gtest.h>

#include "tests/game/message_fixture.h"

namespace mw {
namespace {

using testing::PopupScene;

TEST(LoadingTest, CountsShowsAndNeverGoesBelowZero) {
    PopupScene s;
    EXPECT_FALSE(Loading::IsShown());
    Loading::Show();
    Loading::Show();
    Loading::Hide();
    EXPECT_TRUE(Loading::IsShown());
    EXPECT_EQ(Loading::loadCount, 1);
    Loading::Hide();
    EXPECT_FALSE(Loading::IsShown());
    // Surplus hides at zero: a count that sank to -2 would make the Show below give -1, not 1.
    Loading::Hide();
    Loading::Hide();
    EXPECT_FALSE(Loading::IsShown());
    EXPECT_EQ(Loading::loadCount, 0);
    Loading::Show();
    EXPECT_TRUE(Loading::IsShown());
    EXPECT_EQ(Loading::loadCount, 1);
}

TEST(LoadingTest, SceneWithoutOverlayIgnoresShowAndHide) {
    Engine engine;
    engine.RegisterScene("Bare", [](Engine& e) { e.CreateObject("Nothing"); });
    engine.LoadSceneNow("Bare");
    Loading::loadCount = 0;
    Loading::Show();
    EXPECT_EQ(Loading::loadCount, 0);
    Loading::Hide();
    EXPECT_EQ(Loading::loadCount, 0);
}

}  // namespace
}  // namespace mw
