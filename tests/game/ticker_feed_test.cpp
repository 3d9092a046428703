/*
 * Sends one feed request through the game manager's scene: GetTicker issues it, the test answers
 * it by id with a JSON reply, and two frames later the ticker shows the message styled and its
 * link callback can be invoked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Canvas.h"
#include "engine/core/GameObject.h"
#include "race_view/Ticker.h"
#include "tests/game/gamemanager_fixture.h"
#include "ui/ClickableLinks.h"

namespace mw {
namespace {

// The feed through the game manager's request road.
TEST(TickerFeed, RefreshRequestsTheActivityFeedAndShowsItsMessages) {
    testing::GameManagerScene scene;
    GameObject* canvas = &scene.engine.CreateCanvas("Canvas")->Owner();
    GameObject* area = canvas->CreateUIChild("Ticker");
    area->GetRect()->SetSize({800, 60});
    Ticker* ticker = area->AddComponent<Ticker>();
    scene.Frames();

    ticker->GetTicker();
    ASSERT_FALSE(scene.http->Requests().empty());
    EXPECT_NE(scene.LastUrl().find("get-act.php?cid=1"), std::string::npos) << scene.LastUrl();
    // The newest request is the one answered, so no other may go out between GetTicker and this
    // line.
    const auto id = scene.http->Requests().back().id;
    scene.http->Complete(id, testing::GameManagerScene::Reply(
                                 R"({"activity": ["<link=ViewUser 3>Ann<\/link> joined"]})"));
    scene.Frames(2);
    EXPECT_EQ(ticker->ShownText(),
              "<b><color=#FFB000><link=ViewUser 3>Ann</link></color></b> joined");
    // Taps on its links go to the game manager's handler.
    auto* links = ticker->tickerText->Owner().GetComponent<ClickableLinks>();
    ASSERT_NE(links, nullptr);
    ASSERT_TRUE(static_cast<bool>(links->callback));
    links->callback("ViewUser 3");
    // This pointer is static and outlives the scene, so it is cleared before the ticker goes away.
    Ticker::current = nullptr;
}

}  // namespace
}  // namespace mw
