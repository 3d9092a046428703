#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "betting/BetWinListItem.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"

namespace mw {
namespace {

struct Row {
    std::string name;
    std::string body;
    std::string title;  // shown after the row is shown
    std::string shownBody;
};

// Test lists show a case by its name, not by its bytes.
void PrintTo(const Row& c, std::ostream* os) {
    *os << c.name;
}

class BetWinRow : public ::testing::TestWithParam<Row> {};

// The row fills its texts when shown; a body that is not "<amount> <text>" leaves them alone.
TEST_P(BetWinRow, FillsWhenShown) {
    const Row& c = GetParam();
    Engine engine;
    engine.RegisterScene("Chat", [](Engine& e) { e.CreateCanvas("Chat"); });
    engine.LoadSceneNow("Chat");
    GameObject* list = engine.Find("Chat");  // the canvas object
    ASSERT_NE(list, nullptr);
    BetWinListItem* item = BetWinListItem::Create(*list);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->chatTitleText.empty());
    EXPECT_TRUE(item->chatBodyText.empty());
    item->titleText.Get()->SetText("before");
    item->bodyText.Get()->SetText("before");

    item->chatTitleText = "Alice";
    item->chatBodyText = c.body;
    EXPECT_EQ(item->titleText.Get()->GetText(), "before");  // nothing until shown
    item->Owner().SetActive(true);
    engine.Step();
    EXPECT_EQ(item->titleText.Get()->GetText(), c.title);
    EXPECT_EQ(item->bodyText.Get()->GetText(), c.shownBody);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BetWinRow,
    ::testing::Values(
        Row{"WinWithAmount", "1,500 WIN #12 box 4", "Alice won <sprite=0>1,500", "WIN #12 box 4"},
        Row{"ExactaWithAmount", "250 EXACTA #3 1-2", "Alice won <sprite=0>250", "EXACTA #3 1-2"},
        Row{"NoBlank", "1500", "before", "before"}, Row{"NoAmount", " WIN #12", "before", "before"},
        Row{"NoBetText", "1500 ", "before", "before"}, Row{"Empty", "", "before", "before"},
        // Chat text is the player's own: it shows as written and opens no tag.
        Row{"MarkupStaysPlain", "100 <b>Big</b>", "Alice won <sprite=0>100",
            "\xE2\x80\xB9"
            "b>Big\xE2\x80\xB9"
            "/b>"}),
    [](const ::testing::TestParamInfo<Row>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace mw
