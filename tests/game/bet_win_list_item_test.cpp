#include <gtest/gtest.h>

#include <string>

#include "betting/BetWinListItem.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"

namespace mw {
namespace {

struct Row {
    std::string body;
    std::string title;  // shown after the row is shown
    std::string shownBody;
};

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
    ::testing::Values(Row{"1,500 WIN #12 box 4", "Alice won <sprite=0>1,500", "WIN #12 box 4"},
                      Row{"250 EXACTA #3 1-2", "Alice won <sprite=0>250", "EXACTA #3 1-2"},
                      Row{"1500", "before", "before"},      // no blank
                      Row{" WIN #12", "before", "before"},  // no amount
                      Row{"1500 ", "before", "before"},     // no bet text
                      Row{"", "before", "before"}));

}  // namespace
}  // namespace mw
