/*
 * Drives a scrolling list that shows many data rows with a small pool of row objects. The fixture
 * builds a 400-unit window over the list, supplies the factory that makes rows, and records fills,
 * factory calls and log lines. Tests call Populate, move the list with ScrollTo, then read Shown()
 * to see which rows have an object and where. With rows of 100 and gaps of 10, row i sits at -110
 * * i.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "ui/IQLItemRenderer.h"
#include "ui/QLVerticalList.h"

namespace mw {
namespace {

// A row that remembers which row it shows.
class TestRow : public Component, public IQLItemRenderer {
public:
    explicit TestRow(std::map<int, int>& fills) : fills_(fills) {}
    void Populate(const JSONObject& jo) override {
        shown = jo.value("id", -1);
        ++fills_[shown];
    }
    int shown = -1;

private:
    // The counts belong to the fixture, so they add up across all row objects, whichever one
    // happens to show a given row.
    std::map<int, int>& fills_;
};

struct ListScene : ::testing::Test {
    static constexpr float kRow = 100;
    static constexpr int kSpacing = 10;
    static constexpr float kStep = kRow + kSpacing;
    static constexpr float kViewport = 400;

    Engine engine;
    GameObject* list = nullptr;
    QLVerticalList* vlist = nullptr;
    std::map<int, int> fills;  // row id -> times filled
    int made = 0;
    std::vector<std::string> lines;

    void SetUp() override {
        engine.SetScreenSize(1920, 1080);
        GameObject* canvas = &engine.CreateCanvas("Canvas")->Owner();
        GameObject* viewport = canvas->CreateUIChild("Viewport");
        viewport->GetRect()->Place({0.5f, 0.5f}, {}, {600, kViewport});
        list = viewport->CreateUIChild("List");
        // Anchored along the window's top edge with the pivot at its own top, the list has an
        // anchored y equal to the distance scrolled: 0 shows row 0 at the top, 110 shows row 1
        // there.
        list->GetRect()->SetAnchors({0, 1}, {1, 1});
        list->GetRect()->SetPivot({0.5f, 1});
        list->GetRect()->SetSizeDelta({0, 0});
        vlist = list->AddComponent<QLVerticalList>();
        vlist->poolSize = 10;
        vlist->verticalSpacing = kSpacing;
        vlist->listItem = [this](GameObject& parent) {
            ++made;
            GameObject* row = parent.CreateUIChild("Row");
            row->GetRect()->SetAnchors({0, 1}, {1, 1});
            row->GetRect()->SetSizeDelta({0, kRow});
            row->AddComponent<TestRow>(fills);
            return row;
        };
        Log::SetSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink captures the fixture, so it must be removed here; a line logged after the fixture
    // is gone would otherwise be written into a destroyed vector.
    void TearDown() override { Log::SetSink({}); }

    static std::vector<JSONObject> Rows(int n) {
        std::vector<JSONObject> rows;
        for (int i = 0; i < n; ++i) {
            rows.push_back({{"id", i}, {"visible", false}});
        }
        return rows;
    }
    // The offset is set directly, without pointer input, and one frame is run so that the rows can
    // be inspected as soon as this returns.
    void ScrollTo(float y) {
        list->GetRect()->SetAnchoredPosition({0, y});
        engine.Step();
    }
    // Row id -> local y of the shown row objects.
    std::map<int, float> Shown() const {
        std::map<int, float> out;
        for (size_t i = 0; i < list->ChildCount(); ++i) {
            GameObject* c = list->Child(i);
            // Pooled rows waiting for use are inactive, and destroyed ones can remain children for
            // a while; neither counts as shown.
            if (c->ActiveSelf() && !c->DestroyPending()) {
                out[c->GetComponent<TestRow>()->shown] = c->GetRect()->AnchoredPosition().y;
            }
        }
        return out;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) {
            n += l == line;
        }
        return n;
    }
};

TEST_F(ListScene, EmptyListShowsNothing) {
    vlist->Populate({}, 0);
    engine.Step();
    EXPECT_EQ(vlist->rowCount, 0);
    // The usual sum, n * 100 + (n - 1) * 10, would give -10 for no rows.
    EXPECT_FLOAT_EQ(list->GetRect()->Size().y, 0);  // never a negative height
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(fills.empty());
}

TEST_F(ListScene, FirstRowsAndCentringOnARow) {
    vlist->Populate(Rows(90), 0);
    EXPECT_EQ(Count("Item Height=100"), 1);
    EXPECT_FLOAT_EQ(vlist->edgePadding, 2 * kStep);
    // The padding of 220 counts at both ends of the window, and the quotient 840 / 110 = 7.6 is
    // cut to 7.
    EXPECT_EQ(vlist->itemsToCreate, 7);  // (400 + 440) / 110
    EXPECT_FLOAT_EQ(list->GetRect()->Size().y, 90 * kRow + 89 * kSpacing);
    std::map<int, float> top = Shown();
    ASSERT_EQ(top.size(), 7u);
    EXPECT_EQ(top.begin()->first, 0);
    EXPECT_FLOAT_EQ(top[3], -3 * kStep);

    vlist->Populate(Rows(90), 20);
    EXPECT_EQ(Count("center on 20"), 1);
    // Row 20's middle is 50 + 2200 = 2250 below the list's top; less half the window, that is a
    // scroll of 2050. The first row with an object is then (2050 - 110) / 110 = 17.6, cut to 17.
    float l = kRow / 2 + kStep * 20 - kViewport / 2;
    EXPECT_FLOAT_EQ(list->GetRect()->AnchoredPosition().y, l);
    std::map<int, float> centred = Shown();
    ASSERT_TRUE(centred.count(20));
    EXPECT_FLOAT_EQ(centred[20], -20 * kStep);
    EXPECT_EQ(centred.begin()->first, static_cast<int>((l - vlist->edgePadding / 2) / kStep));
    // Row 20's middle is the window's middle.
    EXPECT_FLOAT_EQ(-centred[20] + kRow / 2 - l, kViewport / 2);

    // Rows near the ends are brought as near the middle as the list allows, never past its ends.
    for (auto [row, want] : {std::pair{1, 0.0f}, {89, 90 * kRow + 89 * kSpacing - kViewport}}) {
        // Row 1 would need a scroll of -40, which is held at 0. Row 89 would need 9640, but the
        // 9890-unit list ends at 9490 in a 400-unit window.
        vlist->Populate(Rows(90), row);
        EXPECT_FLOAT_EQ(list->GetRect()->AnchoredPosition().y, want) << "row " << row;
        EXPECT_TRUE(Shown().count(row)) << "row " << row;
    }
    vlist->Populate(Rows(90), 20);

    // Populating again without a row to centre on keeps the scroll position.
    vlist->Populate(Rows(90), 0);
    EXPECT_FLOAT_EQ(list->GetRect()->AnchoredPosition().y, l);
    EXPECT_TRUE(Shown().count(20));
    engine.Step();
    EXPECT_EQ(vlist->RowObjectCount(), 10u);
}

TEST_F(ListScene, ScrollingBackRefillsARecycledRow) {
    vlist->Populate(Rows(90), 0);
    ASSERT_TRUE(Shown().count(0));
    ScrollTo(30 * kStep);
    EXPECT_FALSE(Shown().count(0));
    EXPECT_EQ(vlist->rowData[0]["visible"], false);
    ScrollTo(0);
    // This must come before the position check: indexing a map without row 0 would insert 0, the
    // very value expected, and hide a missing row.
    ASSERT_TRUE(Shown().count(0));
    EXPECT_FLOAT_EQ(Shown()[0], 0);
    EXPECT_EQ(fills[0], 2);
    EXPECT_EQ(vlist->rowData[0]["visible"], true);
}

// "visible" in a row from a reply is read like every other key: any form, never a throw. A row
// that reads as shown is taken as already on screen, as a boolean true is.
TEST_F(ListScene, RowVisibilityOfAnyFormIsReadLeniently) {
    // Seven forms: as many rows as the window shows at once.
    const std::vector<std::pair<JSONObject, bool>> forms = {
        {0, true},
        {"false", true},
        {nullptr, true},
        {"yes", true},
        {JSONObject::array({1, 2}), true},
        {1, false},
        {"1", false},
    };
    std::vector<JSONObject> rows;
    for (size_t i = 0; i < forms.size(); ++i) {
        rows.push_back({{"id", static_cast<int>(i)}, {"visible", forms[i].first}});
    }
    // The flag decides whether a row gets an object. Only 1 and "1" read as already on screen, so
    // those two rows get none, while the string "false" and the others read as hidden and are
    // filled.
    ASSERT_NO_THROW(vlist->Populate(rows, 0));
    const std::map<int, float> shown = Shown();
    for (size_t i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(shown.count(static_cast<int>(i)) == 1, forms[i].second) << forms[i].first.dump();
    }
    ASSERT_NO_THROW(ScrollTo(30 * kStep));
}

TEST_F(ListScene, TooSmallAPoolLeavesTheLowestRowsEmpty) {
    vlist->poolSize = 3;
    vlist->Populate(Rows(90), 0);
    // Rows 0 to 2 take the three objects, and rows 3 to 6 log one line each.
    EXPECT_EQ(Count("Not enough item renderers available"), 4);  // 7 wanted, 3 made
    std::map<int, float> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.rbegin()->first, 2);
}

TEST_F(ListScene, OnlyThePoolExistsWhileScrollingThroughNinetyRows) {
    vlist->Populate(Rows(90), 0);
    float end = vlist->totalListHeight - kViewport;
    size_t most = 0;
    for (float y = 0; y <= end; y += 7) {
        ScrollTo(y);
        most = std::max(most, list->ChildCount());
        // The rows in the window are always there.
        int firstVisible = static_cast<int>(y / kStep);
        // At y = 875 the window's top lies in the gap under row 7, which ends at 870, yet 875 /
        // 110 still gives 7: the padding keeps that row alive.
        ASSERT_TRUE(Shown().count(firstVisible)) << "at " << y;
    }
    // The factory ran only for the pool; every other fill reused an object.
    EXPECT_EQ(made, 10);
    EXPECT_EQ(most, 10u);
    for (int i = 0; i < 90; ++i) {
        EXPECT_GE(fills[i], 1) << "row " << i;
    }
    EXPECT_EQ(Count("Not enough item renderers available"), 0);
}

TEST_F(ListScene, RepopulatingReplacesTheOldRowObjects) {
    vlist->Populate(Rows(90), 0);
    vlist->DestroyPool();
    vlist->Populate(Rows(5), 0);
    // Run a frame before counting children, so that the objects of the destroyed pool are gone and
    // only the new ten remain.
    engine.Step();
    EXPECT_EQ(vlist->RowObjectCount(), 10u);
    EXPECT_EQ(list->ChildCount(), 10u);
    EXPECT_EQ(Shown().size(), 5u);
}

}  // namespace
}  // namespace mw
