/*
 * Runs text fields and scroll views inside a real engine, with input going through the control
 * tester or straight into the event system. Each test builds its controls under one canvas, runs
 * frames so that layout is settled, sends input, and then compares the control's state with what
 * its child objects show. Screen positions are in pixels with y growing downward, while layout is
 * in canvas units with y growing upward, so tests that aim at a spot convert between the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/ControlTester.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/TextField.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/input/EventSystem.h"

namespace mw {
namespace {

// Gives each test a fresh engine with an empty canvas on a 1280x720 screen. Expected distances
// depend on that size: a canvas unit is two thirds of a screen pixel, so 300 pixels of pointer
// travel equal 450 units.
class ControlsTextAndScroll : public testing::Test {
protected:
    void SetUp() override {
        engine.SetScreenSize(1280, 720);
        root = &engine.CreateCanvas("Canvas")->Owner();
    }
    // A list of 20 rows of 100 units in a 500-unit view; counts clicks per row.
    ScrollView* MakeList() {
        ScrollView* sv = ControlFactory::CreateScrollView(*root, "List", {600, 500});
        GameObject& content = *sv->content.Get();
        // The view is 500 units high, so the greatest scroll offset is 2000 - 500 = 1500.
        content.GetRect()->SetSizeDelta({0, 2000});
        clicks.assign(20, 0);
        for (int i = 0; i < 20; ++i) {
            Button* row = ControlFactory::CreateButton(content, "Row " + std::to_string(i),
                                                       "Row " + std::to_string(i));
            // Each row stretches across the content's width and hangs from its top edge. Row 2,
            // for example, spans 200 to 300 units below the top, so its centre is 250 down and
            // visible at offset 0.
            row->GetRect()->SetAnchors({0, 1}, {1, 1});
            row->GetRect()->SetPivot({0.5f, 1});
            row->GetRect()->SetOffsets({0, -100.0f * (i + 1)}, {0, -100.0f * i});
            row->onClick.AddListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
        }
        // Layout has to be up to date before callers ask for a row's screen position.
        ui.Frames();
        return sv;
    }
    Text* Shown(TextField* f) { return f->textComponent.Get(); }

    // Members are initialised in the order they are declared, and the tester is built from the
    // engine, so the engine must stay first.
    Engine engine;
    ControlTester ui{engine};
    GameObject* root = nullptr;
    std::vector<int> clicks;
};

TEST_F(ControlsTextAndScroll, TextFieldTakesTypedTextWithinItsLimit) {
    TextField* f = ControlFactory::CreateTextField(*root, "Name", "Your name");
    f->SetCharacterLimit(8);
    std::vector<std::string> changes;
    f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    ui.Frames();
    EXPECT_TRUE(f->placeholder->Owner().ActiveSelf());

    ASSERT_TRUE(ui.Type("Name", "Rex"));
    EXPECT_TRUE(f->IsFocused());
    EXPECT_EQ(engine.Events().Focus(), f);
    // "Rex" leaves room for five of these nine characters: the space, "the" and the next space.
    ui.TypeText(" the Fast");
    EXPECT_EQ(f->GetText(), "Rex the ");  // cut at eight
    EXPECT_EQ(Shown(f)->GetText(), "Rex the ");
    EXPECT_FALSE(f->placeholder->Owner().ActiveSelf());
    ui.PressKey(KeyCode::Backspace);
    ui.PressKey(KeyCode::Home);
    ui.TypeText("T");
    EXPECT_EQ(f->GetText(), "TRex the");
    // One entry per change, not per character: the cut-off typing arrives as a single change, and
    // Home adds none because it moves the caret without touching the text.
    EXPECT_EQ(changes, (std::vector<std::string>{"Rex", "Rex the ", "Rex the", "TRex the"}));

    // Typed tags are shown as typed, not as markup.
    f->SetCharacterLimit(0);
    // With the limit at 0 the text may grow past eight characters; under the old limit the field
    // was already full.
    ui.PressKey(KeyCode::End);
    ui.TypeText("<b>");
    EXPECT_EQ(f->GetText(), "TRex the<b>");
    // The shown string is parsed as rich text first, so finding "<" at index 8, right after "TRex
    // the", proves the tag survived as plain characters.
    EXPECT_EQ(RichText::Parse(Shown(f)->GetText()).PlainText().find("<"), 8u);
}

TEST_F(ControlsTextAndScroll, PasswordFieldShowsOnlyMaskCharacters) {
    TextField* f = ControlFactory::CreateTextField(*root, "Password", "Password");
    f->SetContentType(TextContentType::Password);
    ui.Frames();
    ui.Type("Password", "hunter2");
    EXPECT_EQ(f->GetText(), "hunter2");
    EXPECT_EQ(Shown(f)->GetText(), "*******");
    // The same text object is reached by its path here, which also pins the names of the field's
    // child objects.
    EXPECT_EQ(ui.TextOf("Canvas/Password/Text Area/Text"), "*******");
}

TEST_F(ControlsTextAndScroll, ReturnSubmitsAndAPressElsewhereEndsTheEdit) {
    TextField* f = ControlFactory::CreateTextField(*root, "Chat", "Say something");
    Button* send = ControlFactory::CreateButton(*root, "Send", "SEND");
    // Moved away from the field so that a click on the button's centre does not hit the field
    // instead.
    send->GetRect()->SetAnchoredPosition({0, -300});
    std::vector<std::string> submitted, ended;
    f->onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });
    f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    ui.Frames();

    ui.Type("Chat", "hi");
    ui.PressKey(KeyCode::Return);
    EXPECT_EQ(submitted, (std::vector<std::string>{"hi"}));
    EXPECT_FALSE(f->IsFocused());
    ui.TypeText("ignored");  // no focus, no text
    EXPECT_EQ(f->GetText(), "hi");

    ui.Click("Chat");
    ui.TypeText("!");
    ui.Click("Send");
    EXPECT_FALSE(f->IsFocused());
    // Both ways of leaving the field end the edit: Return gave "hi", and the press on the button
    // gave "hi!".
    EXPECT_EQ(ended, (std::vector<std::string>{"hi", "hi!"}));
}

TEST_F(ControlsTextAndScroll, TabSkipsDisabledFieldsAndDisabledFieldsTakeNothing) {
    TextField* user = ControlFactory::CreateTextField(*root, "User", "E-mail");
    TextField* locked = ControlFactory::CreateTextField(*root, "Locked", "Locked");
    TextField* pass = ControlFactory::CreateTextField(*root, "Pass", "Password");
    locked->GetRect()->SetAnchoredPosition({0, -120});
    pass->GetRect()->SetAnchoredPosition({0, -240});
    locked->SetInteractable(false);
    pass->SetText("old");
    ui.Frames();

    // Typing at a disabled field must neither change its text nor give it focus.
    ui.Type("Locked", "x");
    EXPECT_EQ(locked->GetText(), "");
    EXPECT_FALSE(locked->IsFocused());

    ui.Type("User", "me@example.com");
    ui.PressKey(KeyCode::Tab);
    EXPECT_FALSE(user->IsFocused());
    EXPECT_TRUE(pass->IsFocused());
    ui.TypeText("new");  // tabbing in selects the old text
    EXPECT_EQ(pass->GetText(), "new");
    // From the last field Tab wraps round to the first, again passing over the disabled one.
    ui.PressKey(KeyCode::Tab);
    EXPECT_TRUE(user->IsFocused());
}

TEST_F(ControlsTextAndScroll, PressPlacesTheCaretAndDragSelects) {
    TextField* f = ControlFactory::CreateTextField(*root, "Field", "", {800, 88});
    f->SetText("abcdefgh");
    ui.Frames();
    const std::vector<float>& pos = f->CaretPositions();
    // Eight characters have nine caret places: one before each character and one after the last.
    ASSERT_EQ(pos.size(), 9u);
    EXPECT_GT(pos[8], pos[4]);
    // The measured width matches the drawn layout's.
    EXPECT_NEAR(pos[8], Shown(f)->ContentSize().x, 1.0f);

    // Screen pixels per canvas unit. In the next lines the canvas middle, 540, maps to the screen
    // middle, 360, and the subtraction turns y over because the two axes run in opposite
    // directions.
    const float k = 1280.0f / 1920.0f;
    Rect area = f->textArea->GetRect()->CanvasRect();
    float y = 360.0f - (area.y + area.h * 0.5f - 540.0f) * k;
    Vec2 at3{(area.x + pos[3]) * k, y};
    engine.Events().PointerDown(at3);
    engine.Events().PointerUp(at3);
    ui.Frames();
    EXPECT_EQ(f->Model().Caret(), 3);
    // The press left no selection, so the letter is inserted at 3 and nothing is replaced.
    ui.TypeText("X");
    EXPECT_EQ(f->GetText(), "abcXdefgh");

    Vec2 at1{(area.x + pos[1]) * k, y};
    // Aims one unit beyond place 6, which must still resolve to 6 and not to 7.
    Vec2 at6{(area.x + pos[6] + 1.0f) * k, y};
    engine.Events().PointerDown(at1);
    engine.Events().PointerMove(at6);
    engine.Events().PointerUp(at6);
    ui.Frames();
    EXPECT_EQ(f->Model().Selection(), (std::pair<int, int>{1, 6}));
    EXPECT_TRUE(f->selection->Owner().ActiveSelf());
    // Removes places 1 to 6 of "abcXdefgh", that is "bcXde", leaving "afgh".
    ui.PressKey(KeyCode::Delete);
    EXPECT_EQ(f->GetText(), "afgh");
}

TEST_F(ControlsTextAndScroll, LongTextScrollsToKeepTheCaretInView) {
    TextField* f = ControlFactory::CreateTextField(*root, "Field", "", {300, 88});
    ui.Frames();
    ui.Type("Field", "a rather long line that cannot fit");
    float areaWidth = f->textArea->GetRect()->Size().x;
    float caretX = f->caret->GetRect()->AnchoredPosition().x;
    // The caret is measured inside the text area, so it must lie within the area's width, while
    // the text itself has moved left to a negative x.
    EXPECT_GT(caretX, 0.0f);
    EXPECT_LE(caretX, areaWidth);
    EXPECT_LT(Shown(f)->GetRect()->AnchoredPosition().x, 0.0f);
    // Going back to the start must undo the whole shift, not just bring the caret into view.
    ui.PressKey(KeyCode::Home);
    EXPECT_FLOAT_EQ(Shown(f)->GetRect()->AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(f->caret->GetRect()->AnchoredPosition().x, 0.0f);
}

TEST_F(ControlsTextAndScroll, DragOnARowScrollsAndDoesNotClickIt) {
    ScrollView* sv = MakeList();
    // Up by 300 screen pixels is 450 canvas units (and a frame of the throw after release).
    ASSERT_TRUE(ui.Drag("Row 2", {0, -300}));
    EXPECT_GE(sv->Offset().y, 448.0f);
    EXPECT_LT(sv->Offset().y, 600.0f);
    EXPECT_EQ(clicks[2], 0);
    // A drag must not click any row, including one that ends up under the pointer.
    for (int c : clicks) {
        EXPECT_EQ(c, 0);
    }
    EXPECT_FALSE(ui.Find("Row 2")->GetComponent<Button>()->IsPressed());
    // A plain click on a row still clicks it.
    sv->SetOffset({0, 0});
    ASSERT_TRUE(ui.Click("Row 3"));
    EXPECT_EQ(clicks[3], 1);
}

TEST_F(ControlsTextAndScroll, RowsScrolledOutOfTheViewportCannotBeHit) {
    MakeList();
    // Row 6 lies below the 500-unit viewport: its centre is clipped away.
    auto p = ui.ScreenPoint("Row 6");
    ASSERT_TRUE(p);
    GameObject* hit = engine.Events().ObjectAt(*p);
    // Hitting nothing or something outside the list are both fine; an object below the list would
    // mean that clipped rows still take input.
    EXPECT_TRUE(hit == nullptr || !ui.Find("List")->IsAncestorOf(hit));
    ui.Click("Row 6");
    EXPECT_EQ(clicks[6], 0);
}

TEST_F(ControlsTextAndScroll, WheelInertiaAndElasticEdges) {
    ScrollView* sv = MakeList();
    std::vector<Vec2> positions;
    sv->onValueChanged.AddListener([&](Vec2 p) { positions.push_back(p); });

    ui.Wheel("List", -3);  // toward the end
    // Three notches make 180 units, so one notch is 60. Ten notches back would reach -420 and stop
    // at the edge, 0.
    EXPECT_FLOAT_EQ(sv->Offset().y, 180.0f);
    ui.Wheel("List", 10);
    EXPECT_FLOAT_EQ(sv->Offset().y, 0.0f);
    // Each wheel call reports one change, even when the movement is cut short at the edge.
    EXPECT_EQ(positions.size(), 2u);

    // A quick throw keeps moving after release.
    ui.Drag("Row 1", {0, -150}, 4);
    float released = sv->Offset().y;
    ui.Frames(30);
    EXPECT_GT(sv->Offset().y, released + 20.0f);
    // Long enough for the throw to die out; the ten frames after it must then leave the offset
    // exactly where it was.
    ui.Frames(300);
    float rest = sv->Offset().y;
    ui.Frames(10);
    EXPECT_FLOAT_EQ(sv->Offset().y, rest);
    EXPECT_LE(rest, 1500.0f);

    // Pulled down past the top: follows less than the pointer, then springs back.
    sv->SetOffset({0, 0});
    Vec2 p = *ui.ScreenPoint("Row 0");
    engine.Events().PointerDown(p);
    // 200 pixels are 300 canvas units, so an offset between -300 and 0 shows that the content
    // follows with resistance.
    engine.Events().PointerMove(p + Vec2{0, 200});
    ui.Frames();
    EXPECT_LT(sv->Offset().y, 0.0f);
    EXPECT_GT(sv->Offset().y, -300.0f);
    engine.Events().PointerUp(p + Vec2{0, 200});
    ui.Frames(60);
    EXPECT_FLOAT_EQ(sv->Offset().y, 0.0f);
    EXPECT_FLOAT_EQ(sv->content->GetRect()->AnchoredPosition().y, 0.0f);
}

// The content's owner may place it itself (a list brought to a row): the wheel goes on from
// where the content shows, and a place past the end comes back within the edges.
TEST_F(ControlsTextAndScroll, ContentPlacedByItsOwnerScrollsOnFromWhereItShows) {
    ScrollView* sv = MakeList();
    RectTransform& content = *sv->content->GetRect();
    ui.Wheel("List", -5);
    ASSERT_FLOAT_EQ(sv->Offset().y, 300.0f);
    struct Case {
        float placed;
        float afterWheel;  // one notch toward the end
    };
    // A notch adds 60, so 900 becomes 960. The -150 case tells the order apart: it is first
    // brought back to 0 and then reaches 60, whereas adding before limiting would give 0. From
    // 2600 the result stays at the end, 1500.
    for (const Case& c :
         {Case{0.0f, 60.0f}, Case{900.0f, 960.0f}, Case{-150.0f, 60.0f}, Case{2600.0f, 1500.0f}}) {
        // Moves the content itself instead of calling SetOffset, so the view has to notice the new
        // place on its own.
        content.SetAnchoredPosition({0.0f, c.placed});
        ui.Frames();
        ui.Wheel("List", -1);
        EXPECT_FLOAT_EQ(sv->Offset().y, c.afterWheel) << c.placed;
        EXPECT_FLOAT_EQ(content.AnchoredPosition().y, c.afterWheel) << c.placed;
    }
}

}  // namespace
}  // namespace mw
