/*
 * Opens the hound's profile from the catalogue's sample in a 1280x720 and a 720x1280 window and
 * checks where its parts land on the canvas. Each shape launches its own headless game, so no
 * scroll position or popup carries over. The passes differ only in the middle, where the wide one
 * compares positions at once and the tall one turns the wheel first. Both end with a tap on
 * SetFree and the question it raises.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameCatalogue.h"
#include "app/GameScenes.h"
#include "core/ScreenCatalogue.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"
#include "tests/support/HeadlessGame.h"

namespace mw::testing {
namespace {

constexpr const char* kBody = "KennelScreens/RunnerDetail/Panel/Body";
constexpr const char* kSections = "KennelScreens/RunnerDetail/Panel/Body/Sections/Content/";

// Half a canvas unit of slack on each side absorbs rounding: an inner left edge at 99.6 still
// counts as inside an outer one at 100.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

// The hound's profile on a wide window shows its sections side by side, all at once; on a tall
// one it stacks them and the body scrolls, so the last action comes into view by the wheel and
// answers a tap there.
TEST(KennelProfileLayout, WideWindowsShowTheSectionsSideBySideTallOnesStackAndScrollThem) {
    const ScreenCatalogue catalogue = GameCatalogue::Make();
    struct Shape {
        int width, height;
        bool sideBySide;
    };
    for (const Shape shape : {Shape{1280, 720, true}, Shape{720, 1280, false}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        HeadlessGame game(shape.width, shape.height);
        game.Launch();
        game.LoadScene(GameScenes::kRace);
        catalogue.Find("RunnerDetail")->openSample(game.engine());
        game.Frames(60);
        Engine& e = game.engine();
        GameObject* body = e.Find(kBody);
        GameObject* card = e.Find(std::string(kSections) + "Card");
        GameObject* numbers = e.Find(std::string(kSections) + "Numbers");
        const std::string setFreePath = std::string(kSections) + "Gear/Actions/SetFree";
        GameObject* setFree = e.Find(setFreePath);
        ASSERT_TRUE(body && card && numbers && setFree);
        auto rect = [](GameObject* o) { return o->GetRect()->CanvasRect(); };
        const Rect cardAt = rect(card), numbersAt = rect(numbers);
        if (shape.sideBySide) {
            // Numbers starts at or past the card's right edge. As y is up, y + h is a top edge, so
            // the next check lines up the two tops.
            EXPECT_GE(numbersAt.x, cardAt.x + cardAt.w - 0.5f);
            EXPECT_NEAR(numbersAt.y + numbersAt.h, cardAt.y + cardAt.h, 0.5f);
            EXPECT_TRUE(Inside(rect(setFree), rect(body)));
        } else {
            // Canvas y is up: the numbers come under the card.
            EXPECT_LE(numbersAt.y + numbersAt.h, cardAt.y + 0.5f);
            EXPECT_FALSE(Inside(rect(setFree), rect(body))) << "the actions start out of view";
            // SetFree's rectangle is read afresh each turn because scrolling moves it. The cap of
            // 60 turns makes a body that won't scroll fail the check below instead of looping
            // forever.
            for (int i = 0; i < 60 && !Inside(rect(setFree), rect(body)); ++i) {
                e.Events().Scroll(Application::ScreenCentre(e, *body), {0.0f, -1.0f});
                game.Frames(2);
            }
            // The loop may stop while the body is still moving, so the position is checked again
            // after it has had time to settle.
            game.Frames(30);
            EXPECT_TRUE(Inside(rect(setFree), rect(body))) << "scrolled to the end";
        }
        ASSERT_TRUE(game.Click(setFreePath));
        game.Frames(30);
        GameObject* box = e.Find("Popups/GameMessage/Panel/Content/Body");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetComponent<Text>()->GetText(),
                  "Really set " + std::string(GameCatalogue::kSampleName) + " free?");
    }
}

}  // namespace
}  // namespace mw::testing
