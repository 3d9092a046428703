/*
 * Checks rectangle placement, layout passes and canvas scaling on a real Engine. The fixture tests
 * build a small tree under a root of known size, change anchors, sizes, scales or parents, and
 * compare canvas rectangles measured with y up from the bottom left. Two test components take part
 * in layout: one computes sizes and logs the order of rebuilds, the other collects change notices
 * and counts rebuilds. A rebuild has to be requested on an object and then run by a Step, while
 * rectangles can be read straight after a change.
 */
#include <gtest/gtest.h>

#include "engine/core/Canvas.h"
#include "engine/core/CanvasScaler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayoutController.h"
#include "engine/draw/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace mw {
namespace {

// A thousandth of a unit absorbs the float rounding of anchor, pivot and scale arithmetic.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.w, want.w, 1e-3);
    EXPECT_NEAR(got.h, want.h, 1e-3);
}

class RectLayout : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine.CreateUIObject("root");
        // The expected rectangles are worked out from this 400 by 300 root, so a change here
        // changes them too.
        root->GetRect()->SetRootRect({0, 0, 400, 300});
    }
    RectTransform& Child() { return *root->CreateUIChild("c")->GetRect(); }
    Engine engine;
    GameObject* root = nullptr;
};

// Anchors are fractions of the parent, and sizeDelta is added to the span between them. For
// "bottom right" both anchors sit at (400, 0); position (-5, 5) puts the pivot at (395, 5), and
// since the pivot is on the right edge of a 50 wide box, the left edge is 345. For "top band" the
// anchors span 400, so a sizeDelta of -20 gives 380, and the top edge at 300 - 5 = 295 less the
// height 60 gives y 235.
struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
};

TEST_F(RectLayout, AnchorsPivotsAndStretch) {
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {150, 125, 100, 50}},
        {"top left, y up", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 230, 100, 50}},
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {345, 5, 50, 50}},
        {"off-centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0},
         {0, 0},
         {100, 40},
         {175, 150, 100, 40}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 300}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-20, 60}, {10, 235, 380, 60}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {8, 0}, {-16, 0}, {8, 0, 184, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh child for each case, so no anchors or sizes carry over from the one before.
        RectTransform& r = Child();
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.position);
        r.SetSizeDelta(c.sizeDelta);
        ExpectRect(r.CanvasRect(), c.expected);
    }
}

TEST_F(RectLayout, OffsetsAndSizeWithSeparatedAnchors) {
    RectTransform& r = Child();
    r.Stretch();
    // Offsets move the corners away from their anchors: the lower left goes to (10, 20) and the
    // upper right to (400 - 30, 300 - 40) = (370, 260), which leaves 360 by 240.
    r.SetOffsets({10, 20}, {-30, -40});
    ExpectRect(r.CanvasRect(), {10, 20, 360, 240});
    r.SetSize({100, 100});  // keeps the anchors, sizeDelta takes the difference
    EXPECT_EQ(r.AnchorMin(), (Vec2{0, 0}));
    EXPECT_NEAR(r.Size().x, 100, 1e-3);
    // The anchors still span the root's 400, so a width of 100 takes a sizeDelta of 100 - 400 =
    // -300.
    EXPECT_NEAR(r.SizeDelta().x, -300, 1e-3);
}

TEST_F(RectLayout, ScaleAppliesAroundThePivotToTheSubtree) {
    RectTransform& parent = Child();
    parent.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    // The 200 by 100 box is centred on (200, 150), so doubling it about its centre gives 400 by
    // 200 starting at (0, 50). The inner box sits on that corner, and its 10 units double to 20.
    parent.SetLocalScale({2, 2});
    RectTransform& inner = *root->Child(0)->CreateUIChild("inner")->GetRect();
    inner.Place({0, 0}, {0, 0}, {10, 10});
    ExpectRect(parent.CanvasRect(), {0, 50, 400, 200});
    ExpectRect(inner.CanvasRect(), {0, 50, 20, 20});
    // The way back has to undo the parent's scale as well as the inner box's own placement.
    Vec2 back = inner.FromCanvas(inner.ToCanvas({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST_F(RectLayout, ParentChangesReachCachedDescendants) {
    RectTransform& mid = Child();
    mid.Stretch();
    GameObject* plain = root->Child(0)->CreateChild("no rect");  // a gap without a rectangle
    RectTransform& leaf = *plain->CreateUIChild("leaf")->GetRect();
    leaf.Stretch();
    // Reading the leaf before the changes fills any cached rectangle, so the later checks would
    // catch one that was not refreshed.
    ExpectRect(leaf.CanvasRect(), {0, 0, 400, 300});
    root->GetRect()->SetRootRect({0, 0, 800, 600});
    ExpectRect(leaf.CanvasRect(), {0, 0, 800, 600});
    // Moving the left edge in by 100 leaves 800 - 100 = 700 for the leaf, which has to hear of it
    // through the object without a rectangle.
    mid.SetOffsets({100, 0}, {0, 0});
    ExpectRect(leaf.CanvasRect(), {100, 0, 700, 600});
}

// Stacks its children's heights; records when it ran.
class Stack : public Component, public LayoutController {
public:
    Stack(std::vector<std::string>& order, std::string tag) : order_(order), tag_(std::move(tag)) {}
    // Places each child below the previous one and then takes the total as its own height, keeping
    // its width. Three rows of 20 land at 0, -20 and -40 and give a height of 60. Children must
    // already have their final sizes, which is why inner layouts have to run first, and each child
    // needs a RectTransform because the pointer is used unchecked.
    void RebuildLayout() override {
        order_.push_back(tag_);
        float y = 0;
        for (size_t i = 0; i < Owner().ChildCount(); ++i) {
            RectTransform* r = Owner().Child(i)->GetRect();
            r->SetAnchoredPosition({0, -y});
            y += r->Size().y;
        }
        GetRect()->SetSizeDelta({GetRect()->SizeDelta().x, y});
    }

private:
    std::vector<std::string>& order_;
    std::string tag_;
};

TEST_F(RectLayout, LayoutRebuildsRunOnRequestChildrenFirst) {
    std::vector<std::string> order;
    GameObject* outer = root->CreateUIChild("outer");
    outer->AddComponent<Stack>(order, "outer");
    GameObject* inner = outer->CreateUIChild("inner");
    inner->AddComponent<Stack>(order, "inner");
    for (int i = 0; i < 3; ++i) {
        inner->CreateUIChild("row")->GetRect()->SetSizeDelta({100, 20});
    }
    // Adding components and sizing rows is not a request, so this pass finds nothing to do.
    engine.PrepareLayout();
    EXPECT_TRUE(order.empty()) << "nothing was asked for";
    // Only the outer object is named, yet the inner layout below it is rebuilt too, and before it.
    engine.MarkLayoutForRebuild(outer);
    engine.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_FLOAT_EQ(inner->GetRect()->Size().y, 60);
    EXPECT_FLOAT_EQ(outer->GetRect()->Size().y, 60);  // saw the inner height already
    EXPECT_FLOAT_EQ(inner->Child(2)->GetRect()->AnchoredPosition().y, -40);
    // The rebuild itself moved rows and set sizes; those writes must not ask for another one in
    // the next frame.
    engine.Step();
    EXPECT_EQ(order.size(), 2u) << "a rebuild runs once per request";
}

// Keeps the notices it hears, and counts its rebuilds.
class Listener : public Component, public LayoutController {
public:
    void RebuildLayout() override { ++rebuilds; }
    // Notices are merged as bits, so a test sees which kinds arrived since the last reset but not
    // how often or in what order.
    void OnLayoutChanged(unsigned changes) override { heard |= changes; }
    unsigned heard = 0;
    int rebuilds = 0;
};

TEST_F(RectLayout, ChangesReachTheLayoutsThatDependOnThem) {
    using L = LayoutController;
    // parent > box > {stretched > inner, fixed}; each carries a listener.
    GameObject* parent = root->CreateUIChild("parent");
    parent->GetRect()->Place({0.5f, 0.5f}, {}, {200, 200});
    GameObject* box = parent->CreateUIChild("box");
    box->GetRect()->Place({0.5f, 0.5f}, {}, {100, 100});
    GameObject* stretched = box->CreateUIChild("stretched");
    stretched->GetRect()->Stretch();
    GameObject* inner = stretched->CreateUIChild("inner");
    inner->GetRect()->Stretch();
    GameObject* fixed = box->CreateUIChild("fixed");
    fixed->GetRect()->Place({0, 1}, {}, {10, 10});
    GameObject* text = box->CreateUIChild("text");
    Text* label = text->AddComponent<Text>();
    std::vector<GameObject*> objects{parent, box, stretched, inner, fixed, text};
    std::vector<Listener*> listeners;
    for (GameObject* o : objects) {
        listeners.push_back(o->AddComponent<Listener>());
    }

    struct Row {
        const char* what;
        std::function<void()> change;
        // What parent, box, stretched, inner, fixed and text hear.
        std::vector<unsigned> heard;
    };
    // The rows run in order on the same tree and build on each other. The second depends on the
    // box still being 100 by 100, the destroyed child is the one added two rows earlier, and the
    // repeated text is the one set just before it.
    const std::vector<Row> rows = {
        {"a move tells nobody",
         [&] {
             box->GetRect()->SetAnchoredPosition({5, 5});
         },
         {0, 0, 0, 0, 0, 0}},
        {"the same size again is no change",
         [&] {
             box->GetRect()->SetSizeDelta({100, 100});
         },
         {0, 0, 0, 0, 0, 0}},
        {"a new size goes up one and down where sizes follow",
         [&] {
             // Growing from 100 to 120 also widens the stretched child and its own stretched
             // child, so both hear kOwnSize. The fixed box and the text keep their sizes and hear
             // only that their parent's changed.
             box->GetRect()->SetSizeDelta({120, 100});
         },
         {L::kChildSizes, L::kOwnSize | L::kChildSizes,
          L::kOwnSize | L::kParentSize | L::kChildSizes, L::kOwnSize | L::kParentSize,
          L::kParentSize, L::kParentSize}},
        {"a scale changes no size below",
         [&] {
             // Scale alters how large the box looks to its parent, so the parent hears of it, but
             // the units inside stay the same and the children hear nothing.
             box->GetRect()->SetLocalScale({2, 2});
         },
         {L::kChildSizes, L::kOwnSize, 0, 0, 0, 0}},
        {"a child shown or hidden",
         [&] { fixed->SetActive(false); },
         {0, L::kChildren, 0, 0, 0, 0}},
        {"a child added", [&] { box->CreateUIChild("new"); }, {0, L::kChildren, 0, 0, 0, 0}},
        {"a child reordered", [&] { fixed->SetAsFirstSibling(); }, {0, L::kChildren, 0, 0, 0, 0}},
        {"a child destroyed leaves the layout at once",
         [&] { box->Child(box->ChildCount() - 1)->Destroy(); },
         {0, L::kChildren, 0, 0, 0, 0}},
        {"a new text", [&] { label->SetText("hello"); }, {0, L::kChildSizes, 0, 0, 0, L::kContent}},
        {"the same text again", [&] { label->SetText("hello"); }, {0, 0, 0, 0, 0, 0}},
        {"a move to another parent",
         [&] { fixed->SetParent(stretched); },
         {0, L::kChildren, L::kChildren | L::kChildSizes, 0, L::kParent | L::kOwnSize, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (Listener* l : listeners) {
            // Cleared just before the change, so bits left by earlier rows cannot satisfy this
            // one.
            l->heard = 0;
        }
        row.change();
        for (size_t i = 0; i < objects.size(); ++i) {
            // Objects, listeners and the expected values share one index order.
            EXPECT_EQ(listeners[i]->heard, row.heard[i]) << objects[i]->Name();
        }
    }
}

TEST_F(RectLayout, StillFramesRunNoLayoutAndARequestRunsOnce) {
    GameObject* box = root->CreateUIChild("box");
    auto* listener = box->AddComponent<Listener>();
    engine.Step();
    EXPECT_EQ(listener->rebuilds, 0);
    // Asked three times before the pass: one rebuild.
    for (int i = 0; i < 3; ++i) {
        engine.MarkLayoutForRebuild(box);
    }
    engine.Step();
    EXPECT_EQ(listener->rebuilds, 1);
    for (int i = 0; i < 30; ++i) {
        engine.Step();
    }
    EXPECT_EQ(listener->rebuilds, 1);
    // Neither the requested rebuild nor the still frames may count as a change.
    EXPECT_EQ(listener->heard, 0u);
}

TEST(CanvasScaling, MatchesWidthHeightOrBoth) {
    // Scales are relative to 1920 by 1080. For 1080 by 1920 the width ratio is 0.5625 and the
    // height ratio 1.7778; a match of 0 takes the first and 1 the second. Halfway gives 1.0, the
    // geometric mean, where a plain average would give about 1.17.
    struct Row {
        float w, h, match, scale;
    } rows[] = {
        {1920, 1080, 0.5f, 1.0f},    {1280, 720, 0.5f, 2.0f / 3.0f}, {3840, 2160, 0.0f, 2.0f},
        {1080, 1920, 0.0f, 0.5625f}, {1080, 1920, 1.0f, 1.7778f},    {1080, 1920, 0.5f, 1.0f},
    };
    for (const Row& r : rows) {
        CanvasScaler s;
        s.matchWidthOrHeight = r.match;
        EXPECT_NEAR(s.ScaleFor(r.w, r.h), r.scale, 1e-3) << r.w << "x" << r.h << " m" << r.match;
    }
    Engine engine;
    engine.SetScreenSize(1280, 720);
    Canvas* canvas = engine.CreateCanvas("c");
    // The canvas is measured in its own units: 1280 pixels at a scale of 2/3 are 1920 units.
    ExpectRect(canvas->Owner().GetRect()->CanvasRect(), {0, 0, 1920, 1080});
    canvas->Fit(1080, 1920);  // portrait phone: same scale, taller canvas
    ExpectRect(canvas->Owner().GetRect()->CanvasRect(), {0, 0, 1080, 1920});
}

}  // namespace
}  // namespace mw
