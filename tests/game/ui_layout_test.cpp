/*
 * Checks the layout components by building small object trees under one canvas, running a layout
 * pass and comparing the resulting rectangles with numbers worked out by hand. A pass comes either
 * from a whole engine step or from PrepareLayout alone, which shows that a change settles without
 * a new frame. The cases cover flex rows and columns, content-sized children, column grids,
 * scaling to fit and the split between race view and chat. Error lines from the log are collected
 * in the fixture, so that tests can expect a certain message or none. Loops over cases destroy
 * their objects and step once more before the next case is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/log/Log.h"
#include "ui/ColumnLayout.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"
#include "ui/QLResponsiveFlex.h"
#include "ui/QLSmartPanel.h"
#include "ui/ScaleToFit.h"
#include "ui/ScaleToFitNew.h"
#include "ui/WebLayoutResizer.h"

namespace mw {
namespace {

// Common ground of the layout tests: a 1920x1080 screen, one canvas as the root, and the error
// lines logged since the test began or last cleared them.
struct UiScene : ::testing::Test {
    Engine engine;
    GameObject* root = nullptr;
    std::vector<std::string> errors;

    void SetUp() override {
        engine.SetScreenSize(1920, 1080);
        root = &engine.CreateCanvas("Canvas")->Owner();
        Log::SetSink([this](Log::Level level, std::string_view line) {
            // Only errors are kept. The line is a view, so its text is copied into a string that
            // outlives the call.
            if (level == Log::Level::Error) {
                errors.emplace_back(line);
            }
        });
    }
    // The sink captures this fixture and must not stay installed after it.
    void TearDown() override { Log::SetSink({}); }

    // Makes a centred child of fixed size, so a position that differs from the centre afterwards
    // is the layout's doing.
    GameObject* Box(GameObject* parent, const std::string& name, Vec2 size) {
        GameObject* o = parent->CreateUIChild(name);
        o->GetRect()->Place({0.5f, 0.5f}, {}, size);
        return o;
    }
    // The top-left corner of a rectangle relative to the top-left corner of another.
    static Vec2 Offset(GameObject* child, GameObject* container) {
        Rect c = child->GetRect()->LocalRect();
        Rect p = container->GetRect()->LocalRect();
        // Heights grow upwards, so the top edge is y + h and a child below the container's top has
        // a negative y. A child 20 high in the middle of a container 60 high gives 10 - 30 = -20.
        return {c.x - p.x, (c.y + c.h) - (p.y + p.h)};
    }
};

struct FlexChildCase {
    Vec2 size;
    float grow = 0;
    QLFlexChild::Alignment align = QLFlexChild::Alignment::CENTER;
};
// One container with its settings and the expected result. The offsets and sizes are read by the
// child's index, so both lists need an entry for each child.
struct FlexCase {
    const char* name;
    bool horizontal;
    QLFlexContainer::Alignment align;
    float padLeft, padTop, spacing;
    Vec2 containerSize;
    std::vector<FlexChildCase> children;
    std::vector<Vec2> offsets;  // top-left of each child from the container's
    std::vector<Vec2> sizes;
};

// Builds each case from scratch, lets one step lay it out, and compares the children's corners and
// sizes.
TEST_F(UiScene, FlexContainerPlacesChildren) {
    using A = QLFlexContainer::Alignment;
    using C = QLFlexChild::Alignment;
    // Centred: 300 less 5 padding and 160 of content leaves 135, so the first child starts at 5 +
    // 67.5 = 72.5 and the second at 72.5 + 100 + 10 = 182.5. At the end, the content starts at 300
    // - 160 = 140 and the left padding plays no part. With grow, the growers' own widths are not
    // counted: 500 - 100 = 400 is split into 100 and 300. Scaling a height of 40 to 80 doubles the
    // width from 20 to 40.
    const std::vector<FlexCase> cases = {
        {"centred example",
         true,
         A::CENTER,
         5,
         0,
         10,
         {300, 60},
         {{{100, 20}}, {{50, 20}}},
         {{72.5f, -20}, {182.5f, -20}},
         {{100, 20}, {50, 20}}},
        {"start",
         true,
         A::START,
         5,
         0,
         10,
         {300, 60},
         {{{100, 20}}, {{50, 20}}},
         {{5, -20}, {115, -20}},
         {{100, 20}, {50, 20}}},
        {"end",
         true,
         A::END,
         5,
         0,
         10,
         {300, 60},
         {{{100, 20}}, {{50, 20}}},
         {{140, -20}, {250, -20}},
         {{100, 20}, {50, 20}}},
        {"grow 1 : 3 shares the free space",
         true,
         A::CENTER,
         0,
         0,
         0,
         {500, 60},
         {{{100, 20}}, {{10, 20}, 1}, {{10, 20}, 3}},
         {{0, -20}, {100, -20}, {200, -20}},
         {{100, 20}, {100, 20}, {300, 20}}},
        {"cross alignments",
         true,
         A::START,
         0,
         4,
         0,
         {300, 64},
         {{{10, 20}, 0, C::START}, {{10, 20}, 0, C::END}, {{10, 20}, 0, C::STRETCH}},
         {{0, -4}, {10, -44}, {20, -4}},
         {{10, 20}, {10, 20}, {10, 60}}},
        {"vertical centred",
         false,
         A::CENTER,
         0,
         10,
         10,
         {100, 200},
         {{{40, 50}}, {{60, 30}}},
         {{30, -60}, {20, -120}},
         {{40, 50}, {60, 30}}},
        {"scale fills the cross axis",
         true,
         A::START,
         0,
         0,
         0,
         {300, 80},
         {{{20, 40}, 0, C::SCALE}},
         {{0, 0}},
         {{40, 80}}},
    };
    for (const FlexCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject* box = Box(root, tc.name, tc.containerSize);
        auto* flex = box->AddComponent<QLFlexContainer>();
        flex->horizontal = tc.horizontal;
        flex->align = tc.align;
        flex->paddingLeft = tc.padLeft;
        flex->paddingTop = tc.padTop;
        flex->spacing = tc.spacing;
        std::vector<GameObject*> kids;
        for (const FlexChildCase& child : tc.children) {
            GameObject* k = Box(box, "child", child.size);
            auto* fc = k->AddComponent<QLFlexChild>();
            fc->grow = child.grow;
            fc->align = child.align;
            kids.push_back(k);
        }
        engine.Step();
        EXPECT_FALSE(flex->needsLayout);
        for (size_t i = 0; i < kids.size(); ++i) {
            Vec2 off = Offset(kids[i], box);
            // The size is multiplied by the local scale, so a child fitted by scaling is compared
            // by the space it takes up.
            Vec2 size = kids[i]->GetRect()->Size().Scale(kids[i]->GetRect()->LocalScale());
            EXPECT_NEAR(off.x, tc.offsets[i].x, 1e-3) << "child " << i;
            EXPECT_NEAR(off.y, tc.offsets[i].y, 1e-3) << "child " << i;
            EXPECT_NEAR(size.x, tc.sizes[i].x, 1e-3) << "child " << i;
            EXPECT_NEAR(size.y, tc.sizes[i].y, 1e-3) << "child " << i;
        }
        box->Destroy();
        engine.Step();
    }
    EXPECT_TRUE(errors.empty());
}

// With resizeSelf the container's width is a result, not an input: it follows the active children,
// their gaps and the padding.
TEST_F(UiScene, FlexContainerFollowsHiddenChildrenAndResizesItself) {
    GameObject* box = Box(root, "row", {300, 40});
    auto* flex = box->AddComponent<QLFlexContainer>();
    flex->align = QLFlexContainer::Alignment::START;
    flex->spacing = 10;
    flex->paddingRight = 5;
    flex->resizeSelf = true;
    GameObject* a = Box(box, "a", {100, 20});
    GameObject* b = Box(box, "b", {50, 20});
    a->AddComponent<QLFlexChild>();
    b->AddComponent<QLFlexChild>();
    engine.Step();
    // One gap after the last child is part of the width.
    EXPECT_FLOAT_EQ(box->GetRect()->Size().x, 100 + 10 + 50 + 10 + 5);
    a->SetActive(false);
    engine.Step();
    // The hidden child gives up both its width and its gap, so the second one moves to the left
    // edge.
    EXPECT_FLOAT_EQ(Offset(b, box).x, 0);
    EXPECT_FLOAT_EQ(box->GetRect()->Size().x, 50 + 10 + 5);
    b->GetRect()->SetSizeDelta({80, 20});
    // Nothing asks for a layout here; the child's new size alone has to make the row 95 wide.
    engine.Step();
    engine.Step();
    EXPECT_FLOAT_EQ(box->GetRect()->Size().x, 80 + 10 + 5);
}

// A container inside another must not share out its width before the outer one has set it.
// Otherwise the grower would be sized from the old 100 instead of the final 400.
TEST_F(UiScene, NestedFlexContainerWaitsForTheOuterOne) {
    GameObject* outer = Box(root, "outer", {400, 300});
    auto* outerFlex = outer->AddComponent<QLFlexContainer>();
    outerFlex->horizontal = false;
    outerFlex->align = QLFlexContainer::Alignment::START;
    GameObject* inner = Box(outer, "inner", {100, 50});
    auto* innerChild = inner->AddComponent<QLFlexChild>();
    innerChild->align = QLFlexChild::Alignment::STRETCH;  // width becomes 400
    auto* innerFlex = inner->AddComponent<QLFlexContainer>();
    GameObject* grower = Box(inner, "grower", {10, 10});
    // As the only child with a grow value, it takes the whole width of the inner row.
    grower->AddComponent<QLFlexChild>()->grow = 1;

    // Asked first, the inner container stays due while the outer one is.
    innerFlex->LayoutChildren();
    EXPECT_TRUE(innerFlex->needsLayout);
    EXPECT_FLOAT_EQ(grower->GetRect()->Size().x, 10);

    engine.Step();
    EXPECT_FALSE(outerFlex->needsLayout);
    EXPECT_FALSE(innerFlex->needsLayout);
    EXPECT_FLOAT_EQ(inner->GetRect()->Size().x, 400);
    // The grower took the inner container's width as set by the outer one.
    EXPECT_FLOAT_EQ(grower->GetRect()->Size().x, 400);
}

// Sizes travel up, from cell to row, while positions travel down, from column to row, so one pass
// has to handle both directions.
TEST_F(UiScene, ChangesDeepInNestedContainersSettleInOnePass) {
    // A column centres a row that sizes itself to its children.
    GameObject* column = Box(root, "column", {400, 300});
    auto* outer = column->AddComponent<QLFlexContainer>();
    outer->horizontal = false;
    GameObject* row = Box(column, "row", {10, 40});
    row->AddComponent<QLFlexChild>();
    auto* inner = row->AddComponent<QLFlexContainer>();
    inner->align = QLFlexContainer::Alignment::START;
    inner->resizeSelf = true;
    GameObject* cell = Box(row, "cell", {100, 40});
    cell->AddComponent<QLFlexChild>();
    engine.Step();
    EXPECT_FLOAT_EQ(row->GetRect()->Size().x, 100);
    // The row is centred in the column: (400 - 100) / 2 = 150. With a cell of 200 it is 100, and
    // in a column of 600 it is 200.
    EXPECT_FLOAT_EQ(Offset(row, column).x, 150);

    // No frame in between: the layout pass alone carries the change up and back down.
    cell->GetRect()->SetSizeDelta({200, 40});
    engine.PrepareLayout();
    EXPECT_FLOAT_EQ(row->GetRect()->Size().x, 200);
    EXPECT_FLOAT_EQ(Offset(row, column).x, 100);
    column->GetRect()->SetSizeDelta({600, 300});
    engine.PrepareLayout();
    EXPECT_FLOAT_EQ(Offset(row, column).x, 200);
}

TEST_F(UiScene, FlexChildTakesItsLengthFromItsText) {
    GameObject* row = Box(root, "row", {1000, 60});
    auto* flex = row->AddComponent<QLFlexContainer>();
    flex->align = QLFlexContainer::Alignment::START;
    // Adds a label whose starting width of 10 is to be replaced by its text's width plus the
    // padding, or by minSize if that is larger. Wrapping is off, so the text stays on one line.
    auto label = [&](const char* name, float padding, float minSize) {
        GameObject* o = Box(row, name, {10, 60});
        Text* t = o->AddComponent<Text>();
        t->wrap = false;
        t->SetText("OK");
        auto* child = o->AddComponent<QLFlexChild>();
        child->fitContent = true;
        child->contentPadding = padding;
        child->minSize = minSize;
        return t;
    };
    Text* a = label("a", 20, 0);
    Text* b = label("b", 0, 300);
    engine.Step();
    const float ok = a->PreferredSize(0).x;
    // Without a measurable text the width checks below would prove nothing, so the test stops
    // here.
    ASSERT_GT(ok, 0) << "no fonts";
    // The padding is added once in total, not once for each side.
    EXPECT_FLOAT_EQ(a->GetRect()->Size().x, ok + 20);
    EXPECT_FLOAT_EQ(b->GetRect()->Size().x, 300) << "at least its minimum";
    EXPECT_FLOAT_EQ(Offset(&b->Owner(), row).x, ok + 20);

    // A longer text lays the row out again in the same frame's layout pass.
    a->SetText("A MUCH LONGER LABEL");
    engine.PrepareLayout();
    const float longer = a->PreferredSize(0).x;
    EXPECT_GT(longer, ok);
    EXPECT_FLOAT_EQ(a->GetRect()->Size().x, longer + 20);
    EXPECT_FLOAT_EQ(Offset(&b->Owner(), row).x, longer + 20);

    // Wrapping text in a column: as high as its lines at its width.
    GameObject* column = Box(root, "column", {300, 1000});
    auto* stack = column->AddComponent<QLFlexContainer>();
    stack->horizontal = false;
    GameObject* para = Box(column, "para", {300, 10});
    Text* words = para->AddComponent<Text>();
    words->SetText("words that wrap over more than one line at this width, surely");
    // In a column the length being fitted is the height; the starting height of 10 is given up for
    // that of the wrapped lines.
    para->AddComponent<QLFlexChild>()->fitContent = true;
    engine.Step();
    const float oneLine = a->PreferredSize(0).y;
    // The other label never wraps, so its height is that of one line; one and a half times that
    // can only be passed by a second line.
    EXPECT_GT(para->GetRect()->Size().y, 1.5f * oneLine);
    EXPECT_FLOAT_EQ(para->GetRect()->Size().y, words->PreferredSize(300).y);
    EXPECT_GT(words->PreferredSize(150).y, words->PreferredSize(300).y);
    EXPECT_TRUE(errors.empty());
}

// Two misuses are reported in the log: a child that both grows and scales, and a scaling child
// whose parent is no flex container.
TEST_F(UiScene, FlexChildRefusesScaleWithGrowAndScaleWithoutContainer) {
    GameObject* box = Box(root, "row", {300, 40});
    box->AddComponent<QLFlexContainer>();
    GameObject* k = Box(box, "k", {10, 10});
    auto* fc = k->AddComponent<QLFlexChild>();
    fc->grow = 1;
    fc->align = QLFlexChild::Alignment::SCALE;
    engine.Step();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "Cannot scale QLFlexContainer AND grow since scale would change width");
    // Emptied so that the second part can count exactly one message of its own.
    errors.clear();
    GameObject* lone = Box(root, "lone", {10, 10});
    auto* loneChild = lone->AddComponent<QLFlexChild>();
    loneChild->align = QLFlexChild::Alignment::SCALE;
    // No container lays this child out, so the scaling is asked for directly.
    loneChild->ScaleIfNeeded();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Flex Container not defined");
}

// The gutters come to 20 in all. The width is the parent's less 20, but at least 400 - 20 = 380
// and at most 1000 + 20 = 1020.
TEST_F(UiScene, SmartPanelKeepsAReadableWidth) {
    struct Case {
        float parentWidth, expected;
    } cases[] = {
        {300, 380},    // narrower than minWidth: minWidth - gutters, wider than the parent
        {800, 780},    // parent less the gutters
        {2000, 1020},  // capped at maxWidth plus the gutters
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.parentWidth);
        GameObject* parent = Box(root, "parent", {tc.parentWidth, 500});
        GameObject* panel = Box(parent, "panel", {50, 200});
        auto* smart = panel->AddComponent<QLSmartPanel>();
        smart->minWidth = 400;
        smart->maxWidth = 1000;
        engine.Step();
        EXPECT_FLOAT_EQ(panel->GetRect()->Size().x, tc.expected);
        EXPECT_FLOAT_EQ(panel->GetRect()->Size().y, 200);
        // Follows its parent's resizes.
        parent->GetRect()->SetSizeDelta({tc.parentWidth + 100, 500});
        engine.Step();
        // Only the middle case really grows, from 780 to 880. A parent of 400 still gives 380 and
        // one of 2100 is still capped at 1020, hence the comparison that allows equality.
        EXPECT_GE(panel->GetRect()->Size().x, tc.expected);
        parent->Destroy();
        engine.Step();
    }
}

// The grid's width is given and its height is the result. Two columns with a gap of 10 share 210
// as (210 - 10) / 2 = 100 each, whatever width the cells had.
TEST_F(UiScene, ColumnLayoutFillsRowsAndTakesTheirHeight) {
    struct Case {
        int children;
        // A row takes 40 for its cell and 10 for the gap below it, the last row included: three or
        // four cells make two rows and 100, and an empty grid has no height.
        float expectedHeight;
    } cases[] = {{4, 100}, {3, 100}, {1, 50}, {0, 0}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.children);
        GameObject* grid = Box(root, "grid", {210, 10});
        auto* columns = grid->AddComponent<ColumnLayout>();
        columns->cols = 2;
        columns->hGap = 10;
        columns->vGap = 10;
        std::vector<GameObject*> kids;
        for (int i = 0; i < tc.children; ++i) {
            kids.push_back(Box(grid, "cell", {30, 40}));
        }
        engine.Step();
        EXPECT_FLOAT_EQ(grid->GetRect()->Size().y, tc.expectedHeight);
        for (int i = 0; i < tc.children; ++i) {
            Vec2 off = Offset(kids[i], grid);
            // The remainder gives the column and the whole quotient the row: cell 3 sits at 110
            // across and 50 down.
            EXPECT_FLOAT_EQ(off.x, (i % 2) * 110.0f);
            EXPECT_FLOAT_EQ(off.y, -(i / 2) * 50.0f);
            EXPECT_FLOAT_EQ(kids[i]->GetRect()->Size().x, 100);
        }
        grid->Destroy();
        engine.Step();
    }
}

// The number of columns is left at its default, which puts two cells in a row: the third cell
// opens a second row and the height goes from 50 to 100.
TEST_F(UiScene, ColumnLayoutRelaysOutWhenAChildIsAdded) {
    GameObject* grid = Box(root, "grid", {210, 10});
    grid->AddComponent<ColumnLayout>()->vGap = 10;
    Box(grid, "a", {30, 40});
    Box(grid, "b", {30, 40});
    engine.Step();
    EXPECT_FLOAT_EQ(grid->GetRect()->Size().y, 50);
    Box(grid, "c", {30, 40});
    engine.Step();
    EXPECT_FLOAT_EQ(grid->GetRect()->Size().y, 100);
}

TEST_F(UiScene, ScaleToFitShrinksAndAlignsContent) {
    GameObject* box = root->CreateUIChild("fit");
    box->GetRect()->Place({0, 0}, {100, 100}, {200, 100});  // bottom-left pivot
    auto* fit = box->AddComponent<ScaleToFit>();
    fit->alignment = 6;  // bottom left
    // The two pieces cover 50 to 150 and 350 to 450, so the content is 400 wide and starts away
    // from the box's corner.
    for (float x : {0.0f, 300.0f}) {
        GameObject* c = box->CreateUIChild("c");
        c->GetRect()->Place({0, 0}, {x + 50, 20}, {100, 50});
    }
    engine.Step();
    // Content 400 wide in a 200 wide box: half the scale; then its corner goes to (0, 0).
    EXPECT_FLOAT_EQ(box->GetRect()->LocalScale().x, 0.5f);
    EXPECT_NEAR(fit->xMin, 0, 1e-4);
    EXPECT_NEAR(fit->yMin, 0, 1e-4);
    // The measured width is the scaled one: 400 * 0.5.
    EXPECT_NEAR(fit->contentWidth, 200, 1e-3);
    fit->alignment = 8;  // bottom right
    // Run directly, without a step, to align the content anew; its right edge then lies on the
    // box's right edge at 200.
    fit->SetBoth();
    EXPECT_NEAR(fit->xMax, 200, 1e-3);
}

// The parent allows a factor of 800 / 200 = 4 across and 200 / 100 = 2 down. With both axes on,
// the smaller one wins. With only the width on, 4 is used although the art then stands higher than
// its parent. With neither, the scale stays 1. Both axes always get the same factor, so the art
// keeps its proportions.
TEST_F(UiScene, ScaleToFitNewFitsTheTighterAxis) {
    struct Case {
        bool vertical, horizontal;
        float expectedScale;
    } cases[] = {{true, true, 2.0f}, {false, true, 4.0f}, {false, false, 1.0f}};
    for (const Case& tc : cases) {
        GameObject* parent = Box(root, "parent", {800, 200});
        GameObject* art = Box(parent, "art", {200, 100});
        auto* fit = art->AddComponent<ScaleToFitNew>();
        fit->fitVertical = tc.vertical;
        fit->fitHorizontal = tc.horizontal;
        engine.Step();
        EXPECT_FLOAT_EQ(art->GetRect()->LocalScale().x, tc.expectedScale);
        EXPECT_FLOAT_EQ(art->GetRect()->LocalScale().y, tc.expectedScale);
        parent->Destroy();
        engine.Step();
    }
}

// Two sections, 300x200 and 200x400, 20 apart: a row on a wide parent, fitted whole and
// centred; a column on a tall one, fitted to the width, centred while it is shorter than the
// parent and as long as itself (to be scrolled) when it is longer.
TEST_F(UiScene, ResponsiveFlexRowsOnWideParentsAndStacksOnTallOnes) {
    // As a row the sections are 520 x 400. In 1000 x 500 they would have room to grow but stay at
    // scale 1, leaving 240 at the left and 50 above. In 520 x 200 the height halves them, and (520
    // - 260) / 2 = 130. As a column they are 300 x 620: a parent 250 wide scales them by 250 /
    // 300, while in 300 x 500 they keep their full 620 and start at the top.
    struct Case {
        Vec2 parent;
        bool row;
        float scale;
        Vec2 offset;   // the sections' top left in the parent
        float height;  // of the scrolled rectangle
    } cases[] = {
        {{1000, 500}, true, 1.0f, {240, -50}, 500},
        {{520, 200}, true, 0.5f, {130, 0}, 200},
        {{250, 1000}, false, 250.0f / 300.0f, {0, -(1000 - 620 * 250.0f / 300.0f) / 2}, 1000},
        {{300, 500}, false, 1.0f, {0, 0}, 620},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.parent.x) + "x" + std::to_string(tc.parent.y));
        GameObject* parent = Box(root, "parent", tc.parent);
        GameObject* scroll = parent->CreateUIChild("scroll");
        scroll->GetRect()->Place({0, 1}, {0, 0}, {0, 0});
        GameObject* sections = scroll->CreateUIChild("sections");
        auto* flex = sections->AddComponent<QLFlexContainer>();
        flex->align = QLFlexContainer::Alignment::START;
        flex->spacing = 20;
        for (Vec2 size : {Vec2{300, 200}, Vec2{200, 400}}) {
            Box(sections, "section", size)->AddComponent<QLFlexChild>()->align =
                QLFlexChild::Alignment::START;
        }
        auto* fit = scroll->AddComponent<QLResponsiveFlex>();
        // The component sits on the scrolled rectangle and arranges the container named here, one
        // level below it.
        fit->flex = flex;
        engine.Step();
        engine.Step();
        EXPECT_EQ(fit->IsRow(), tc.row);
        EXPECT_FLOAT_EQ(sections->GetRect()->LocalScale().x, tc.scale);
        const Vec2 at = Offset(sections, parent);
        EXPECT_NEAR(at.x, tc.offset.x, 0.01f);
        EXPECT_NEAR(at.y, tc.offset.y, 0.01f);
        // The scrolled rectangle was made with no size, so both its width and its height come from
        // the component.
        EXPECT_FLOAT_EQ(scroll->GetRect()->Size().x, tc.parent.x);
        EXPECT_NEAR(scroll->GetRect()->Size().y, tc.height, 0.01f);
        parent->Destroy();
        engine.Step();
    }
}

// The split is kept in static members of the resizer and is a share of the window. The test reads
// it there and checks that both panels and the camera's viewport agree with it.
TEST_F(UiScene, WebLayoutPutsTheChatBelowOrBesideTheRaceView) {
    Camera* camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
    // The resizer is handed no pointers in this test: the panels are its named children, and the
    // camera is a separate object of the engine.
    GameObject* layout = root->CreateUIChild("WebLayout");
    layout->GetRect()->Stretch();
    auto* resizer = layout->AddComponent<WebLayoutResizer>();
    GameObject* race = layout->CreateUIChild("RaceArea");
    race->GetRect()->Stretch();
    GameObject* chatPanel = layout->CreateUIChild("ChatPanel");
    chatPanel->GetRect()->Stretch();

    // In the tall window the race view takes 0.5625 of the width as its height, 562.5 of 1600, so
    // the split lies at about 0.648 from the bottom. In the wide one the view is 1.5 times as wide
    // as the window is high, 1200 of 2000, so the split lies at 0.6. The -1 of the last case is
    // not compared with anything.
    struct Case {
        int w, h;
        bool tall, wide;
        float midpoint;
    } cases[] = {{1000, 1600, true, false, 1 - 0.5625f * 1000 / 1600},
                 {2000, 800, false, true, 1.5f * 800 / 2000},
                 {1600, 1000, false, false, -1}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.w);
        engine.SetScreenSize(tc.w, tc.h);
        engine.Step();
        engine.Step();
        EXPECT_EQ(WebLayoutResizer::isTall, tc.tall);
        EXPECT_EQ(WebLayoutResizer::isWide, tc.wide);
        Rect chat = chatPanel->GetRect()->LocalRect();
        Rect view = race->GetRect()->LocalRect();
        Rect all = layout->GetRect()->LocalRect();
        if (tc.tall) {
            // Heights count from the bottom: the chat fills the part below the split, and the race
            // view and the camera begin at it.
            EXPECT_NEAR(WebLayoutResizer::midpoint, tc.midpoint, 1e-5);
            EXPECT_NEAR(chat.h, all.h * tc.midpoint, 1e-2);
            EXPECT_NEAR(view.y, all.y + all.h * tc.midpoint, 1e-2);
            EXPECT_NEAR(camera->viewport.y, tc.midpoint, 1e-5);
            EXPECT_TRUE(resizer->chatPermanent);  // a tall window pins the chat
        } else if (tc.wide) {
            EXPECT_NEAR(WebLayoutResizer::midpoint, tc.midpoint, 1e-5);
            EXPECT_NEAR(view.w, all.w * tc.midpoint, 1e-2);
            EXPECT_NEAR(chat.x, all.x + all.w * tc.midpoint, 1e-2);
            EXPECT_NEAR(camera->viewport.w, tc.midpoint, 1e-5);
        } else {
            // With neither shape both panels cover the whole layout and the camera the whole
            // screen. This case comes last, so it also shows that the earlier splits and the
            // pinned chat are undone.
            EXPECT_EQ(chat, all);
            EXPECT_EQ(view, all);
            EXPECT_EQ(camera->viewport, (Rect{0, 0, 1, 1}));
            EXPECT_FALSE(resizer->chatPermanent);
        }
    }
}

}  // namespace
}  // namespace mw
