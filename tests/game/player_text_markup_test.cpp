/*
 * Feeds a hound name full of rich text tags through the race screen's box list, the betting rows
 * and the result rows, and expects to read it literally in each. An upcoming race supplies the
 * first two lists and a finished one the third. The texts are parsed as rich text before the
 * comparison, so a tag that took effect would vanish from the text and fail the search.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "betting/BettingPanel.h"
#include "betting/BettingPanelRow.h"
#include "betting/RaceResults.h"
#include "betting/ResultItem.h"
#include "engine/draw/Text.h"
#include "engine/text/RichText.h"
#include "race/RaceData.h"
#include "race/RunnerRaceData.h"
#include "tests/game/racescene_fixture.h"

namespace mw::testing {
namespace {

// The colour tag is left open on purpose: taken as markup, it would run on into whatever follows
// the name.
constexpr const char* kName = "<b>Bold</b> <color=#ff0000>Red";

// A hound entered by a player, in the server's `b` form.
JSONObject PlayerHound() {
    // This is one entry; callers wrap it in another array to form the list of hounds.
    return JSONObject::array(
        {9001, kName, 900, "<i>Owner</i>", 1, 0xFF0000, 0x00FF00, 0x0000FF, 60, 5000, 30});
}

// What a reader sees of a rich text: tags gone, characters as drawn.
std::string Seen(const Text* text) {
    // The marker for a missing text cannot match the expected name, so a missing label fails the
    // count instead of crashing.
    return text ? RichText::Parse(text->GetText()).PlainText() : "<no text>";
}

// A player's hound name shows as written in every list of the race screen, and no tag in it
// changes how the list is drawn.
class PlayerTextMarkup : public RaceSceneFixture {};

TEST_F(PlayerTextMarkup, HoundNamesStayPlainInEveryList) {
    JSONObject upcoming = RaceJSON(7001, Now() + 60, 4242);
    upcoming["b"] = JSONObject::array({PlayerHound()});
    s->http->AddReply("getKennels.php", GameManagerScene::Reply("{}"));
    LoadRace(Programme({upcoming}));
    ASSERT_TRUE(scene().race);
    ASSERT_EQ(scene().race->raceID, 7001);

    JSONObject finished = RaceJSON(7000, Now() - 60, 4243);
    finished["st"] = "4";
    finished["rid"] = 99;
    finished["bb"] = "";
    finished["b"] = JSONObject::array({PlayerHound()});
    const auto ran = RaceData::Create(finished);
    ASSERT_TRUE(ran && ran->winProcessed);

    // Each "<" is shown as the similar character U+2039, so no tag can open; ">" stays as it is.
    const std::string shown = "\u2039b>Bold\u2039/b> \u2039color=#ff0000>Red";
    struct List {
        const char* name;
        std::function<std::vector<std::string>()> texts;  // what each row reads
    };
    // The functions run only in the loop below, one after the other, so each panel is opened just
    // before its rows are read.
    const std::vector<List> lists = {
        {"box list", [&] { return std::vector<std::string>{Seen(scene().boxListText.Get())}; }},
        {"betting rows",
         [&] {
             BettingPanel::current->Init(scene().race);
             Frames(30);
             std::vector<std::string> out;
             for (const auto& ref : BettingPanel::current->Rows()) {
                 if (BettingPanelRow* row = ref.Get()) {
                     out.push_back(Seen(row->dogName.Get()));
                 }
             }
             return out;
         }},
        {"result rows",
         [&] {
             RaceResults::current->Init(ran);
             Frames(2);
             std::vector<std::string> out;
             for (const auto& ref : RaceResults::current->Rows()) {
                 GameObject* o = ref.Get();
                 if (ResultItem* row = o ? o->GetComponent<ResultItem>() : nullptr) {
                     out.push_back(Seen(row->nameText.Get()));
                 }
             }
             return out;
         }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        const std::vector<std::string> rows = list.texts();
        ASSERT_FALSE(rows.empty());
        int found = 0;
        for (const std::string& row : rows) {
            found += row.find(shown) != std::string::npos ? 1 : 0;
        }
        // Exactly one row may carry the name, as each race lists this hound once. The box list is
        // a single text and counts as one row.
        EXPECT_EQ(found, 1) << ::testing::PrintToString(rows);
    }
}

}  // namespace
}  // namespace mw::testing
