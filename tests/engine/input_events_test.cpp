/*
 * Checks how pointer, scroll and keyboard input reaches components on a canvas. Tests queue input
 * on the EventSystem and then call Step, which delivers it in order; handlers write what they hear
 * into a log or counter that is compared afterwards. Two boxes side by side fill the screen, so
 * the x coordinate alone decides which one is hit. Focus, drag and press state carry over between
 * queued events and between frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/UIImage.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/TextReceiver.h"

namespace mw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs every pointer event it gets.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public ScrollHandler {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnBeginDrag(const PointerEventData& d) override {
        // Positions and deltas are cut to whole numbers, which keeps the log strings exact for the
        // whole-pixel input used here.
        Add("begin@" + std::to_string(static_cast<int>(d.position.x)));
    }
    void OnDrag(const PointerEventData& d) override {
        Add("drag+" + std::to_string(static_cast<int>(d.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { Add("end"); }
    void OnScroll(const PointerEventData& d) override {
        Add("scroll" + std::to_string(static_cast<int>(d.scrollDelta.y)));
    }

private:
    void Add(const std::string& s) { log_.push_back(tag_ + ":" + s); }
    std::vector<std::string>& log_;
    std::string tag_;
};

// Takes clicks and nothing else, so drags and scrolls find no handler on it.
class ClickOnly : public Component, public PointerClickHandler {
public:
    explicit ClickOnly(int& n) : n_(n) {}
    void OnPointerClick(const PointerEventData&) override { ++n_; }

private:
    int& n_;
};

class Field : public Component, public TextReceiver {
public:
    std::string text;
    std::vector<std::string> events;
    void OnTextInput(std::string_view t) override { text += t; }
    void OnKeyDown(KeyCode k) override {
        if (k == KeyCode::Backspace && !text.empty()) {
            text.pop_back();
        }
    }
    void OnFocusGained() override { events.push_back("gained"); }
    void OnFocusLost() override { events.push_back("lost"); }
};

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetScreenSize(800, 600);
        canvas = engine.CreateCanvas("canvas");
        // Same as the screen size, so canvas units are pixels and box b starts at pixel 400.
        canvas->scaler.referenceResolution = {800, 600};
        a = Box("a", 0);
        b = Box("b", 400);
    }
    // A 400x600 box; x in screen pixels.
    GameObject* Box(const char* name, float x) {
        GameObject* o = canvas->Owner().CreateUIChild(name);
        o->GetRect()->SetAnchors({0, 0}, {0, 0});
        o->GetRect()->SetPivot({0, 0});
        o->GetRect()->SetAnchoredPosition({x, 0});
        o->GetRect()->SetSizeDelta({400, 600});
        o->AddComponent<UIImage>();
        return o;
    }
    EventSystem& ev() { return engine.Events(); }
    // Declared before the engine, so it outlives the components that hold a reference to it.
    std::vector<std::string> log;
    Engine engine;
    Canvas* canvas = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(Input, ClickNeedsReleaseOnTheSameHandlerAndEventsWaitForTheFrame) {
    a->AddComponent<Recorder>(log, "a");
    b->AddComponent<Recorder>(log, "b");
    ev().Click({100, 100});
    // Nothing may be delivered at the call itself; handlers run inside Step.
    EXPECT_THAT(log, IsEmpty());
    engine.Step();
    EXPECT_THAT(log, ElementsAre("a:down", "a:up", "a:click"));
    log.clear();
    ev().dragThreshold = 1e6f;  // a handler that drags would turn this into a drag
    ev().PointerDown({100, 100});
    ev().PointerUp({500, 100});  // released over b: up goes to a, no click
    engine.Step();
    EXPECT_THAT(log, ElementsAre("a:down", "a:up"));
}

TEST_F(Input, DragThresholdSeparatesClicksFromDrags) {
    a->AddComponent<Recorder>(log, "a");
    // The first move is 5 pixels, under 10, and ends as a click. In the second press the pointer
    // is 12 away at its first move, so a drag begins.
    ev().dragThreshold = 10;
    ev().PointerDown({100, 100});
    ev().PointerMove({105, 100});  // under the threshold: still a click
    ev().PointerUp({105, 100});
    engine.Step();
    EXPECT_THAT(log, ElementsAre("a:down", "a:up", "a:click"));
    log.clear();
    ev().PointerDown({100, 100});
    ev().PointerMove({112, 100});
    ev().PointerMove({130, 100});
    ev().PointerUp({130, 100});
    engine.Step();
    // The begin event reports where the press happened, 100, and not where the threshold was
    // passed. The first delta covers the whole way from there, 12, and the next is 130 - 112 = 18.
    // A press that became a drag ends without a click.
    EXPECT_THAT(log,
                ElementsAre("a:down", "a:begin@100", "a:drag+12", "a:drag+18", "a:up", "a:end"));
}

// The target under the pointer hears the drop while the drag is still under way (it reads
// what is carried), and only then does the dragged handler hear the end.
class DropRecorder : public Component, public DropHandler {
public:
    explicit DropRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnDrop(const PointerEventData&) override { log_.push_back("b:drop"); }

private:
    std::vector<std::string>& log_;
};

TEST_F(Input, ADropReachesTheTargetBeforeTheDragEnds) {
    a->AddComponent<Recorder>(log, "a");
    b->AddComponent<DropRecorder>(log);
    ev().dragThreshold = 10;
    ev().PointerDown({100, 100});
    // One move of 400 passes the threshold and lands on b, but the drag events keep going to a,
    // where the press began.
    ev().PointerMove({500, 100});
    ev().PointerUp({500, 100});
    engine.Step();
    EXPECT_THAT(log, ElementsAre("a:down", "a:begin@100", "a:drag+400", "a:up", "b:drop", "a:end"));
}

TEST_F(Input, EventsBubbleToTheNearestAncestorWithAHandler) {
    int clicks = 0;
    a->AddComponent<ClickOnly>(clicks);
    GameObject* child = a->CreateUIChild("child");
    // The child covers all of its parent, so the pointer hits it first and the parent is reached
    // only by bubbling.
    child->GetRect()->Stretch();
    child->AddComponent<UIImage>();
    child->AddComponent<Recorder>(log, "child")->SetEnabled(false);  // disabled: skipped
    ev().Click({50, 50});
    // With the child's recorder disabled, no ancestor takes scrolls, so this one is dropped
    // without an effect.
    ev().Scroll({50, 50}, {0, 3});
    engine.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(log, IsEmpty());
    // The same point now stops at the child, which shows that the hit target was right and only
    // the enabled state differed.
    child->GetComponent<Recorder>()->SetEnabled(true);
    ev().Scroll({50, 50}, {0, -2});
    engine.Step();
    EXPECT_THAT(log, ElementsAre("child:scroll-2"));
}

TEST_F(Input, KeyboardGoesToTheFocusedReceiver) {
    Field* field = a->AddComponent<Field>();
    std::vector<KeyCode> keys;
    ev().OnKey([&](KeyCode k) { keys.push_back(k); });
    ev().TextInput("ignored");  // nothing focused yet
    // The click gives focus while the queue is being delivered, so the text queued behind it in
    // the same frame already reaches the field.
    ev().Click({100, 100});
    ev().TextInput("hé");
    // A one-byte letter goes last because the field's Backspace takes off a single byte, and é
    // takes more than one in UTF-8.
    ev().TextInput("x");
    ev().KeyDown(KeyCode::Backspace);
    engine.Step();
    EXPECT_EQ(field->text, "hé");
    EXPECT_EQ(ev().Focus(), field);
    // Box b has no text receiver, so the click clears the focus and the text after it goes
    // nowhere.
    ev().Click({500, 100});  // elsewhere
    ev().TextInput("lost");
    engine.Step();
    EXPECT_EQ(field->text, "hé");
    EXPECT_EQ(ev().Focus(), nullptr);
    EXPECT_THAT(field->events, ElementsAre("gained", "lost"));
    // Key listeners hear the key even though a focused field handled it too.
    EXPECT_THAT(keys, ElementsAre(KeyCode::Backspace));
}

TEST_F(Input, HandlerDestroyedMidPressIsNotCalled) {
    a->AddComponent<Recorder>(log, "a");
    ev().PointerDown({100, 100});
    // The press is delivered in its own frame, so a is the pressed handler when it is destroyed.
    engine.Step();
    a->Destroy();
    engine.Step();
    // The release would normally go to the handler that took the press; with that gone, the log
    // must stay as it was.
    ev().PointerUp({100, 100});
    engine.Step();
    EXPECT_THAT(log, ElementsAre("a:down"));
}

}  // namespace
}  // namespace mw
