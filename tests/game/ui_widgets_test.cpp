/*
 * Sends pointer input to small interface widgets and checks what the player would see, hear or
 * trigger. The fixture puts a canvas and a sound player in an engine; tests add a widget, run a
 * step, feed presses, moves or clicks through the event system, and step again before looking at
 * sprites, positions or callbacks. Sounds are checked through the player's history or its output
 * hook, without real audio.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/input/EventSystem.h"
#include "ui/ButtonPress.h"
#include "ui/ClickableLinks.h"
#include "ui/EmptyClicker.h"
#include "ui/SoundEffectPlayer.h"
#include "ui/SwipeHandler.h"

namespace mw {
namespace {

// A 1920x1080 screen on a canvas of the same reference size: screen pixels are canvas units.
struct WidgetScene : ::testing::Test {
    Engine engine;
    GameObject* canvas = nullptr;
    SoundEffectPlayer* sounds = nullptr;

    void SetUp() override {
        engine.SetScreenSize(1920, 1080);
        canvas = &engine.CreateCanvas("Canvas")->Owner();
        sounds = engine.CreateObject("Sounds")->AddComponent<SoundEffectPlayer>();
    }
    // The card is centred on the canvas, so a pointer at {960, 540} lands on its middle whatever
    // its size.
    GameObject* Card(Vec2 size) {
        GameObject* o = canvas->CreateUIChild("Card");
        o->GetRect()->Place({0.5f, 0.5f}, {}, size);
        o->AddComponent<EmptyClicker>();
        return o;
    }
    EventSystem& Input() { return engine.Events(); }
};

TEST_F(WidgetScene, SwipeNeedsMoreThanFiftyUnits) {
    struct Case {
        float dx;
        bool enabled;
        // The offset expected while the pointer is still down. It is 0 for a drag of 40 and stops
        // at 50 for a drag of 60; the callbacks are counted after release.
        float shownX;
        int left, right;
    } cases[] = {
        {-40, true, 0, 0, 0}, {-60, true, -50, 1, 0}, {60, true, 50, 0, 1},
        {40, true, 0, 0, 0},  {-60, false, 0, 0, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.dx);
        GameObject* card = Card({300, 400});
        auto* swipe = card->AddComponent<SwipeHandler>();
        swipe->enabled = tc.enabled;
        swipe->pickUpSound = "pickUp";
        int left = 0, right = 0;
        swipe->SwipeLeft = [&] { ++left; };
        swipe->SwipeRight = [&] { ++right; };
        engine.Step();
        Input().PointerDown({960, 540});
        // The drag arrives in four equal moves, as from a real pointer: for -60 the x values are
        // 945, 930, 915 and 900.
        for (int i = 1; i <= 4; ++i) {
            Input().PointerMove({960 + tc.dx * i / 4, 540});
        }
        engine.Step();
        EXPECT_FLOAT_EQ(card->GetRect()->AnchoredPosition().x, tc.shownX);
        Input().PointerUp({960 + tc.dx, 540});
        engine.Step();
        EXPECT_EQ(left, tc.left);
        EXPECT_EQ(right, tc.right);
        // Remove the card before the next case puts another in the same place, and while the
        // counters its callbacks refer to still exist.
        card->Destroy();
        engine.Step();
    }
    // The pick-up sound played for each enabled drag.
    EXPECT_EQ(sounds->Played().size(), 4u);
}

TEST_F(WidgetScene, ButtonPressDisabledWhileHeldStaysPressed) {
    auto up = std::make_shared<Sprite>();
    auto down = std::make_shared<Sprite>();
    GameObject* button = Card({200, 160});
    auto* image = button->AddComponent<UIImage>();
    GameObject* label = button->CreateUIChild("Label");
    label->GetRect()->Place({0.5f, 0.5f}, {0, 0}, {100, 40});
    auto* press = button->AddComponent<ButtonPress>();
    press->buttonUp = up;
    press->buttonDown = down;
    press->buttonPress = "buttonPress";
    engine.Step();
    EXPECT_EQ(image->sprite, up);
    // The label moves by a sixteenth of the button's height, here 10 units, and a pressed button
    // moves it down.
    const float shift = 160 * 0.0625f;
    EXPECT_FLOAT_EQ(press->yShift, shift);

    Input().PointerDown({960, 540});
    engine.Step();
    EXPECT_EQ(image->sprite, down);
    EXPECT_FLOAT_EQ(label->GetRect()->AnchoredPosition().y, -shift);
    EXPECT_EQ(sounds->Played(), std::vector<std::string>{"buttonPress"});

    // Disabling comes between press and release, so neither the release nor the extra click may
    // raise the sprite, move the label or play a second sound.
    press->DisableButton();
    Input().PointerUp({960, 540});
    Input().Click({960, 540});
    engine.Step();
    EXPECT_EQ(image->sprite, down);
    EXPECT_FLOAT_EQ(label->GetRect()->AnchoredPosition().y, -shift);
    EXPECT_EQ(sounds->Played().size(), 1u);

    // Enabling undoes the held press without any pointer event, taking the label from -10 back to
    // 0.
    press->EnableButton();
    EXPECT_EQ(image->sprite, up);
    EXPECT_FLOAT_EQ(label->GetRect()->AnchoredPosition().y, 0);
    // Pressing and releasing again comes back to the same place.
    Input().Click({960, 540});
    engine.Step();
    EXPECT_FLOAT_EQ(label->GetRect()->AnchoredPosition().y, 0);
    EXPECT_EQ(image->sprite, up);

    // Disabling a raised button shows it pressed once; enabling raises it once.
    press->DisableButton();
    // The second call must not add another shift: the label stays at -10, not -20. The same holds
    // for enabling twice, which must end at 0 and not at 10.
    press->DisableButton();
    EXPECT_FLOAT_EQ(label->GetRect()->AnchoredPosition().y, -shift);
    press->EnableButton();
    press->EnableButton();
    EXPECT_FLOAT_EQ(label->GetRect()->AnchoredPosition().y, 0);
}

TEST_F(WidgetScene, LinkClicksRunTheCallbackOnlyOnALink) {
    GameObject* line = canvas->CreateUIChild("Line");
    line->GetRect()->Place({0.5f, 0.5f}, {}, {1200, 200});
    auto* text = line->AddComponent<Text>();
    text->SetText("Watch <link=race:42>race 42</link> now, then rest a while.");
    auto* links = line->AddComponent<ClickableLinks>();
    std::vector<std::string> clicked;
    links->callback = [&](const std::string& id) { clicked.push_back(id); };
    engine.Step();
    // The layout is read after a step and is null when no font could be loaded, so it is checked
    // before the link's box is used.
    const TextLayout* layout = text->Layout();
    ASSERT_NE(layout, nullptr) << "fonts are needed";
    ASSERT_EQ(layout->Links().size(), 1u);
    Rect box = layout->Links()[0].rects[0];
    // Canvas y grows upward and screen y downward, hence the flip by 1080. The centred 200-unit
    // line spans 440 to 640, so its top edge, by = 0, becomes 1080 - 640 = 440 on screen.
    Rect r = line->GetRect()->LocalRect();
    // Box space (top left, y down) to screen pixels (top left, y down).
    auto screen = [&](float bx, float by) { return Vec2{r.x + bx, 1080 - (r.y + r.h - by)}; };

    Input().Click(screen(box.x + box.w + 200, box.y + box.h / 2));  // beside the link
    Input().Click(screen(box.x, box.y + box.h + 120));              // below every line
    engine.Step();
    EXPECT_TRUE(clicked.empty());

    // The callback receives the id written after "link=" in the markup, not the visible words
    // "race 42".
    Input().Click(screen(box.x + box.w / 2, box.y + box.h / 2));
    engine.Step();
    EXPECT_EQ(clicked, std::vector<std::string>{"race:42"});
}

TEST_F(WidgetScene, TapThenCloseCutsTheTapButATickPlaysOver) {
    std::vector<std::pair<std::string, bool>> out;
    sounds->output = [&](std::string_view clip, bool oneShot) {
        out.emplace_back(std::string(clip), oneShot);
    };
    sounds->PlayTap();
    sounds->PlayClose();
    sounds->PlayTick();
    // The tick went out as a one-shot, so it reached the output without replacing "close" as the
    // current clip.
    EXPECT_EQ(sounds->Clip(), "close");
    std::vector<std::pair<std::string, bool>> want = {
        {"tap", false}, {"close", false}, {"tick", true}};
    EXPECT_EQ(out, want);
}

// A long session plays sounds without end; the player keeps only the newest.
TEST_F(WidgetScene, SoundPlayerKeepsOnlyTheNewestClips) {
    for (int i = 0; i < 10'000; ++i) {
        sounds->PlayTap();
        sounds->PlaySound("clip" + std::to_string(i));
    }
    ASSERT_EQ(sounds->Played().size(), SoundEffectPlayer::kPlayedKept);
    EXPECT_EQ(sounds->Played().back(), "clip9999");
    // Plays alternate between a tap and a numbered clip, ending on a clip. The oldest one kept is
    // a tap only while kPlayedKept is even: keeping four would leave tap, clip9998, tap, clip9999.
    EXPECT_EQ(sounds->Played().front(), "tap");
}

}  // namespace
}  // namespace mw
