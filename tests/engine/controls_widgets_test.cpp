/*
 * Checks buttons, toggles, sliders and dropdowns as a player meets them, inside a running engine.
 * Tests create controls through the factory, listen to their events, and send clicks and drags by
 * object name through the tester, or raw pointer events where press and release must be told
 * apart. Frames are run between input and checks because layout, colours and destruction may take
 * effect during a frame. Controls that share a canvas are moved apart so that a click meant for
 * one does not land on another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/ControlTester.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/Slider.h"
#include "engine/controls/Toggle.h"
#include "engine/controls/ToggleGroup.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/input/EventSystem.h"

namespace mw {
namespace {

// A 1280x720 screen: the 1920x1080 canvas is drawn at two thirds.
class ControlsWidgets : public testing::Test {
protected:
    void SetUp() override {
        engine.SetScreenSize(1280, 720);
        root = &engine.CreateCanvas("Canvas")->Owner();
    }
    Engine engine;
    // Built from the engine, so it has to be declared after it.
    ControlTester ui{engine};
    GameObject* root = nullptr;
};

TEST_F(ControlsWidgets, ButtonClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
    Button* b = ControlFactory::CreateButton(*root, "Go", "GO", ButtonKind::Positive, {300, 40});
    EXPECT_GE(b->GetRect()->Size().y, 88.0f);  // never thinner than a thumb
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    ui.Frames();

    EXPECT_TRUE(ui.Click("Go"));
    EXPECT_EQ(clicks, 1);
    // Press on it, release far away: no click.
    Vec2 p = *ui.ScreenPoint("Go");
    engine.Events().PointerDown(p);
    ui.Frames();
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(b->targetGraphic->color, ControlStyle::ButtonPressedColor(ButtonKind::Positive));
    // The release point is in the screen's corner, well away from the button; the pressed state
    // must still end.
    engine.Events().PointerUp({5, 5});
    ui.Frames();
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(clicks, 1);

    b->SetInteractable(false);
    ui.Click("Go");
    EXPECT_EQ(clicks, 1);
    // The button's own switch goes back on, so the next click can be stopped only by the group on
    // the canvas above it.
    b->SetInteractable(true);
    root->AddComponent<CanvasGroup>()->interactable = false;
    ui.Click("Go");
    EXPECT_EQ(clicks, 1);
    // The tester reports a name it cannot find instead of clicking something else.
    EXPECT_FALSE(ui.Click("Missing"));
}

TEST_F(ControlsWidgets, ControlArtIsSharedAndLeavesTheSpriteIndicesAlone) {
    // <sprite=0> in rich text must stay whatever the game registered first.
    Button* a = ControlFactory::CreateButton(*root, "A", "A");
    Button* b = ControlFactory::CreateButton(*root, "B", "B");
    ControlFactory::CreateTextField(*root, "F", "F");
    // The factory has drawn three controls by now, and none of their art may take a slot in the
    // registry, or the game's own sprite numbers would shift.
    EXPECT_EQ(engine.Sprites().Count(), 0u);
    auto look = [](Button* x) {
        // The sprite belongs to the nine-slice panel, not to the general graphic type the button
        // refers to, hence the cast.
        return dynamic_cast<NineSlicePanel*>(x->targetGraphic.Get())->sprite;
    };
    ASSERT_NE(look(a), nullptr);
    EXPECT_EQ(look(a), look(b));
    // The cache lives on across scene changes.
    auto shared = look(a);
    engine.RegisterScene("Next", [](Engine&) {});
    engine.LoadSceneNow("Next");
    EXPECT_EQ(ControlStyle::Rounded(engine, ControlStyle::kButtonRadius), shared);
}

TEST_F(ControlsWidgets, ToggleFlipsAndAGroupKeepsOneOn) {
    Toggle* lone = ControlFactory::CreateToggle(*root, "Sound", "Sound");
    lone->GetRect()->SetAnchoredPosition({0, 300});
    std::vector<bool> seen;
    lone->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    auto* group = root->AddComponent<ToggleGroup>();
    Toggle* a = ControlFactory::CreateToggle(*root, "A", "A", group);
    Toggle* b = ControlFactory::CreateToggle(*root, "B", "B", group);
    b->GetRect()->SetAnchoredPosition({0, -120});
    ui.Frames();
    EXPECT_EQ(group->ActiveToggle(), a);  // a group without switch-off starts with one on

    ui.Click("Sound");
    ui.Click("Sound");
    // Starting from off, two clicks give one call with true and one with false.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(lone->checkMark->ActiveSelf());

    ui.Click("B");
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->checkMark->ActiveSelf());
    ui.Click("B");  // the one that is on stays on
    EXPECT_TRUE(b->IsOn());

    group->allowSwitchOff = true;
    ui.Click("B");
    EXPECT_FALSE(group->AnyTogglesOn());

    // Setting toggles from code obeys the group as well: even with switch-off allowed, turning b
    // on turns a off.
    a->SetIsOn(true);
    b->SetIsOn(true);
    EXPECT_FALSE(a->IsOn());
    b->Owner().Destroy();
    // Destruction waits for the end of a frame; after that the group must no longer list the
    // destroyed toggle.
    ui.Frames();
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{a}));
}

TEST_F(ControlsWidgets, SliderJumpsToThePressAndFollowsTheDrag) {
    Slider* s = ControlFactory::CreateSlider(*root, "Volume", 0, 10, 5, {600, 88});
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    ui.Frames();
    Rect track = s->track->GetRect()->CanvasRect();
    const float k = 1280.0f / 1920.0f;  // screen pixels per canvas unit
    Vec2 centre = *ui.ScreenPoint("Volume");
    EXPECT_FLOAT_EQ(s->Value(), 5.0f);

    // Press at three quarters of the track.
    Vec2 at{(track.x + track.w * 0.75f) * k, centre.y};
    engine.Events().PointerDown(at);
    engine.Events().PointerUp(at);
    ui.Frames();
    EXPECT_NEAR(s->Value(), 7.5f, 0.05f);
    // The fill's right anchor and the handle's left anchor both carry the value as a fraction of
    // the track.
    EXPECT_NEAR(s->fill->GetRect()->AnchorMax().x, 0.75f, 0.01f);
    EXPECT_NEAR(s->handle->GetRect()->AnchorMin().x, 0.75f, 0.01f);

    // Drag far past the left end: clamped at the minimum.
    ui.Drag("Volume", {-800, 0});
    EXPECT_FLOAT_EQ(s->Value(), 0.0f);
    EXPECT_FLOAT_EQ(values.back(), 0.0f);

    s->SetWholeNumbers(true);
    // The press lands on the control's centre and sets 5 first, so the 0 left by the last drag
    // plays no part; a third of the track is then added.
    ui.Drag("Volume", {track.w * k * 0.33f, 0});
    EXPECT_FLOAT_EQ(s->Value(), 8.0f);  // 5 + 3.3, rounded
    size_t before = values.size();
    s->SetValue(8.0f);
    EXPECT_EQ(values.size(), before);  // no change, no call
}

TEST_F(ControlsWidgets, DropdownOpensChoosesAndClosesOnAPressOutside) {
    Dropdown* dd = ControlFactory::CreateDropdown(*root, "Track", {"Sand", "Turf", "Mud"});
    dd->GetRect()->SetAnchoredPosition({0, 200});
    std::vector<int> chosen;
    dd->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    ui.Frames();
    EXPECT_EQ(dd->Value(), 0);
    EXPECT_EQ(ui.TextOf("Track"), "Sand");

    EXPECT_TRUE(ui.Choose("Track", 2));
    EXPECT_EQ(dd->Value(), 2);
    EXPECT_EQ(ui.TextOf("Track"), "Mud");
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_FALSE(dd->IsOpen());
    // Closing removes the list, so finding it by name is a fair test of whether the dropdown is
    // open.
    EXPECT_EQ(ui.Find("Track List"), nullptr);

    // Open, then press somewhere else: closed, nothing chosen, and the press did not reach
    // the button under the blocker.
    Button* other = ControlFactory::CreateButton(*root, "Other", "Other");
    other->GetRect()->SetAnchoredPosition({0, -300});
    int otherClicks = 0;
    other->onClick.AddListener([&] { ++otherClicks; });
    ui.Click("Track");
    EXPECT_TRUE(dd->IsOpen());
    ASSERT_NE(ui.Find("Track List"), nullptr);
    // The tester aims at the button, but the blocker lies above it and takes the press, which
    // closes the list.
    ui.Click("Other");
    EXPECT_FALSE(dd->IsOpen());
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(chosen.size(), 1u);
    // A blocker left behind would swallow every later press on the screen.
    EXPECT_EQ(ui.Find("Track Blocker"), nullptr);
}

TEST_F(ControlsWidgets, DropdownListOpensUpwardNearTheBottomAndScrollsWhenLong) {
    std::vector<std::string> options;
    // Twelve options are more than the list shows at once, which forces it to scroll.
    for (int i = 0; i < 12; ++i) {
        options.push_back("Option " + std::to_string(i));
    }
    Dropdown* dd = ControlFactory::CreateDropdown(*root, "Long", options);
    // The centre ends up 540 - 440 = 100 units above the canvas bottom, too little room for the
    // list below it.
    dd->GetRect()->SetAnchoredPosition({0, -440});  // near the bottom of the 1080 canvas
    ui.Frames();
    ui.Click("Long");
    GameObject* list = ui.Find("Long List");
    ASSERT_NE(list, nullptr);
    Rect lr = list->GetRect()->CanvasRect();
    Rect own = dd->GetRect()->CanvasRect();
    // Canvas y grows upward, so the list's bottom edge has to be at or above the dropdown's top
    // edge.
    EXPECT_GE(lr.y, own.y + own.h - 0.5f);
    // The height stops at five items plus 16 units, however many options there are.
    EXPECT_NEAR(lr.h, 5 * dd->itemHeight + 16.0f, 0.5f);

    // The last option is out of view until the list is scrolled to it.
    ui.Drag("Item 1", {0, -600});
    // Lets the throw settle so that the last item is at rest when it is clicked.
    ui.Frames(60);
    GameObject* last = list->FindDeep("Item 11");
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(ui.Click(*last));
    // Values count from 0, so the twelfth option is 11.
    EXPECT_EQ(dd->Value(), 11);
}

}  // namespace
}  // namespace mw
