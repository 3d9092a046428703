/*
 * Checks how the game manager sends a request and handles what comes back: the address and form it
 * builds, the reply keys it applies itself, and the paths for failure, retry, a fatal error and a
 * lost session. Each test boots its own GameManagerScene, queues or completes replies on the fake
 * client and steps frames to have them delivered. A callback that should not run is watched with a
 * flag or counter, since expectations inside it would be skipped silently. Tests that fix the
 * device clock must clear it at the end, because it is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "race_view/RaceScene.h"
#include "tests/game/gamemanager_fixture.h"

namespace mw {
namespace {

using testing::GameManagerScene;

TEST(GameManagerRequestTest, StartsThroughPreloadIntoAuthAndStaysAlone) {
    GameManagerScene s;
    EXPECT_EQ(s.SceneName(), "Auth");
    ASSERT_NE(GameManager::instance, nullptr);
    // The manager's object is still found with "Auth" active, so it outlived the preload scene
    // that made it.
    EXPECT_NE(s.engine.Find("__app"), nullptr);
    ASSERT_NE(GameManager::instance->gameSettings, nullptr);
    // Loading preload again makes a second manager, which removes itself.
    GameManager* first = GameManager::instance;
    s.engine.LoadSceneNow(GameScenes::kPreload);
    s.Frames(2);
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(s.engine.FindAll("__app").size(), 1u);
}

TEST(GameManagerRequestTest, ReplySizeLimitOfTheSettingsReachesTheHttpClient) {
    // 1 << 20 is 1,048,576 bytes. The value is read back from the client, so the whole way from
    // the settings is covered.
    GameManagerScene s([](BuildAddresses& settings) { settings.maxReplyBytes = 1 << 20; });
    EXPECT_EQ(s.http->MaxReplyBytes(), size_t{1} << 20);
}

TEST(GameManagerRequestTest, EnvelopeFollowsTheAddressForm) {
    GameManagerScene s;
    s.player().auth_token = "abc123";
    struct Case {
        const char* request;
        const char* expectedPrefix;
    };
    const std::vector<Case> cases = {
        {"getRaces.php", "https://game.test/app/getRaces.php?tok=abc123&ver=1.6&pfrm=1&chc="},
        {"getRaces.php?future=1",
         "https://game.test/app/getRaces.php?future=1&tok=abc123&ver=1.6&pfrm=1&chc="},
        {"getRace.php?id=42",
         "https://game.test/app/getRace.php?id=42&tok=abc123&ver=1.6&pfrm=1&chc="},
        {"http://other.test/x.php", "http://other.test/x.php?tok=abc123&ver=1.6&pfrm=1&chc="},
        {"www.other.test/x.php", "www.other.test/x.php?tok=abc123&ver=1.6&pfrm=1&chc="},
        {"//other.test/x.php", "//other.test/x.php?tok=abc123&ver=1.6&pfrm=1&chc="},
    };
    std::vector<std::string> chcs;
    for (const Case& c : cases) {
        // No reply is scripted, so the requests stay in flight and only the address that was built
        // matters.
        s.gm().RequestAPI(c.request, {});
        const std::string& url = s.LastUrl();
        const std::string prefix = c.expectedPrefix;
        ASSERT_EQ(url.substr(0, prefix.size()), prefix) << url;
        const std::string chc = url.substr(prefix.size());
        // At most ten digits, which also keeps std::stoull below from overflowing.
        ASSERT_TRUE(std::regex_match(chc, std::regex("[0-9]{1,10}"))) << url;
        EXPECT_LE(std::stoull(chc), 1'000'000'000ull);
        chcs.push_back(chc);
        // Without a form, neither a body nor a content type is set.
        EXPECT_TRUE(s.http->Requests().back().request.body.empty());
        EXPECT_TRUE(s.http->Requests().back().request.contentType.empty());
    }
    // std::unique only drops equal neighbours, so the values are sorted first; getting end() back
    // means none was repeated.
    std::sort(chcs.begin(), chcs.end());
    EXPECT_EQ(std::unique(chcs.begin(), chcs.end()), chcs.end()) << "a cache-buster repeated";
    // No token yet: the key is sent empty.
    s.player().auth_token.clear();
    s.gm().RequestAPI("getRaces.php", {});
    EXPECT_NE(s.LastUrl().find("getRaces.php?tok=&ver=1.6&pfrm=1&chc="), std::string::npos);
}

TEST(GameManagerRequestTest, FormIsSentUrlEncoded) {
    GameManagerScene s;
    RequestForm form;
    form.AddField("un", "ann+bo@mail.test");
    form.AddField("msg", "fast & furious = 100%");
    // After the two callbacks come the flag for the loading overlay, the form and the flag for the
    // retry box.
    s.gm().RequestAPI("sendChat.php", {}, {}, false, form, false);
    const HttpRequest& r = s.http->Requests().back().request;
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    // A space becomes "+", so a real "+" has to be sent as %2B; "&", "=" and "%" are escaped
    // because they have a meaning of their own in a form.
    EXPECT_EQ(r.body, "un=ann%2Bbo%40mail.test&msg=fast+%26+furious+%3D+100%25");
}

TEST(GameManagerRequestTest, GenericKeysAreAppliedBeforeTheCallback) {
    GameManagerScene s;
    // The cash and token labels checked below belong to the race scene.
    s.LoadRace();
    Utils::SetDeviceClock([] { return int64_t{1'700'000'000}; });
    // Numbers come both quoted and bare, as in "cash" and "tokens", and both must end up as
    // numbers in the player. The second message has no "head", which has to give an empty header.
    s.http->AddReply("getBetWin.php", GameManagerScene::Reply(R"({
        "messages": [{"head": "You won", "msg": "Paid out \/ collected", "ico": "Heart"},
                     {"msg": "second"}],
        "uname": "Ann \"Ace\"", "cash": "1234567", "gdp": 4, "tokens": 17, "guest": 1,
        "uid": "99", "rank": "3", "bnext": 1700000100, "next_pvp": 1700000500, "bcount": 2,
        "pvp_score": "12.5", "tok": "fresh-token", "time": 1700000042, "success": 1})"));
    // Shows that the callback ran at all; otherwise the expectations inside it would prove
    // nothing.
    bool ran = false;
    s.gm().RequestAPI("getBetWin.php", [&](const JSONObject& reply) {
        ran = true;
        EXPECT_EQ(json::GetInt(reply, "success"), 1);
        // The first message is on screen, the second waits; the cash display is current.
        EXPECT_TRUE(GameMessage::IsShown());
        EXPECT_EQ(GameMessage::currentMsg.body, "Paid out / collected");
        EXPECT_EQ(GameMessage::currentMsg.header, "You won");
        EXPECT_EQ(GameMessage::currentMsg.icon, "Heart");
        ASSERT_EQ(GameMessage::messageQueue.size(), 1u);
        EXPECT_EQ(GameMessage::messageQueue.front().header, "");
        EXPECT_EQ(RaceScene::instance->cashText->GetText(), "1,234,567");
        EXPECT_EQ(RaceScene::instance->tokensText->GetText(), "17");
        EXPECT_EQ(s.player().cash, 1234567);
    });
    s.Frames();
    ASSERT_TRUE(ran);
    Player& p = s.player();
    EXPECT_EQ(p.name, "Ann \"Ace\"");
    EXPECT_EQ(p.gdp, 4);
    EXPECT_EQ(p.guest, 1);
    EXPECT_EQ(p.uid, 99);
    EXPECT_EQ(p.rank, 3);
    EXPECT_EQ(p.nextBonus, 1700000100);
    EXPECT_EQ(p.nextPvp, 1700000500);
    EXPECT_EQ(p.bonusCount, 2);
    EXPECT_FLOAT_EQ(p.pvpScore, 12.5f);
    EXPECT_EQ(p.auth_token, "fresh-token");
    // The server's time minus the fixed device time: 1,700,000,042 - 1,700,000,000 = 42.
    EXPECT_EQ(Utils::sync(), 42);
    // The next request carries the new token.
    s.gm().RequestAPI("getRaces.php", {});
    EXPECT_NE(s.LastUrl().find("tok=fresh-token&"), std::string::npos);
    // Puts the real clock back for the tests that follow.
    Utils::SetDeviceClock({});
}

TEST(GameManagerRequestTest, FatalErrorStopsTheGameAndKeepsOnlyTheMessage) {
    GameManagerScene s;
    s.LoadRace();
    Utils::SetDeviceClock([] { return int64_t{1'700'000'000}; });
    // The reply's time is 9,999 s ahead of the device clock, so a sync that did happen would show
    // up below.
    s.http->AddReply("getRaces.php",
                     GameManagerScene::Reply(
                         R"({"messages":[{"head":"Update Required","msg":"Please update."}],
            "cash":"500","fatal_error":1,"time":1700009999})"));
    bool ran = false;
    s.gm().RequestAPI("getRaces.php", [&](const JSONObject&) { ran = true; });
    s.Frames();
    EXPECT_FALSE(ran);
    EXPECT_EQ(s.player().cash, 500);  // keys before the stop still apply
    EXPECT_EQ(Utils::sync(), 0);      // no clock sync on a fatal error
    EXPECT_TRUE(s.Shown("Popups/GameMessage"));
    // With neither button shown, the player has no way to dismiss the box.
    EXPECT_FALSE(s.Shown("Popups/GameMessage/Panel/Buttons/Button1"));
    EXPECT_FALSE(s.Shown("Popups/GameMessage/Panel/Buttons/Button2"));
    EXPECT_FALSE(s.Shown("RaceScene/TopBar"));
    EXPECT_FALSE(s.Shown("SoundEffectPlayer"));
    EXPECT_FALSE(RaceScene::instance->TransitionEnabled());
    EXPECT_EQ(s.SceneName(), "Race");
    Utils::SetDeviceClock({});
}

TEST(GameManagerRequestTest, LostSessionGoesBackToSignInWithoutTheCallback) {
    GameManagerScene s;
    s.LoadRace();
    // "tokens" comes with the lost session to show that the player's values are still applied.
    s.http->AddReply("getKennels.php",
                     GameManagerScene::Reply(R"({"tokens":3,"sesslost":1,"kennels":[]})"));
    bool ran = false;
    s.gm().RequestAPI("getKennels.php", [&](const JSONObject&) { ran = true; });
    s.Frames();
    EXPECT_FALSE(ran);
    EXPECT_EQ(s.player().tokens, 3);
    // The first frame delivers the reply and this one carries out the scene change.
    s.Frames();
    EXPECT_EQ(s.SceneName(), "Auth");
    // Leaving the race scene also clears its static instance.
    EXPECT_EQ(RaceScene::instance, nullptr);
}

TEST(GameManagerRequestTest, NonObjectReplyStillReachesTheCallback) {
    GameManagerScene s;
    // An array is valid JSON and is passed on unchanged; text that doesn't parse arrives as null.
    s.http->AddReply("odd.php", GameManagerScene::Reply("[1,2,3]"));
    s.http->AddReply("junk.php", GameManagerScene::Reply("<html>oops"));
    std::vector<std::string> seen;
    s.gm().RequestAPI("odd.php", [&](const JSONObject& r) { seen.push_back(json::Dump(r)); });
    s.gm().RequestAPI("junk.php", [&](const JSONObject& r) { seen.push_back(json::Dump(r)); });
    s.Frames();
    // Junk is no object at all, so no screen takes it for an empty answer.
    EXPECT_EQ(seen, (std::vector<std::string>{"[1,2,3]", "null"}));
}

TEST(GameManagerRequestTest, FailedRequestWithoutRetryOnlyHidesTheOverlay) {
    GameManagerScene s;
    // The body is valid JSON, yet status 500 alone makes this a failure, so the success callback
    // must not see it.
    s.http->AddReply("getShop.php", GameManagerScene::Reply("{\"error\":1}", 500));
    int failures = 0;
    bool ran = false;
    s.gm().RequestAPI(
        "getShop.php", [&](const JSONObject&) { ran = true; }, [&] { ++failures; }, true,
        std::nullopt, false);
    // The overlay is up as soon as the request is sent, before any frame has run.
    EXPECT_TRUE(Loading::IsShown());
    s.Frames();
    EXPECT_FALSE(Loading::IsShown());
    EXPECT_FALSE(ran);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(GameMessage::IsShown());
}

TEST(GameManagerRequestTest, RetryBoxResendsWithADoubledEnvelope) {
    GameManagerScene s;
    s.player().auth_token = "t1";
    s.http->AddReply("getRaces.php", GameManagerScene::Refused());
    int successes = 0;
    s.gm().RequestAPI(
        "getRaces.php", [&](const JSONObject&) { ++successes; }, {}, true, std::nullopt, true);
    s.Frames();
    EXPECT_FALSE(Loading::IsShown());
    ASSERT_TRUE(GameMessage::IsShown());
    EXPECT_EQ(GameMessage::currentMsg.body, "This game requires a working internet connection.");
    EXPECT_EQ(GameMessage::currentMsg.header, "ERROR");
    EXPECT_EQ(GameMessage::currentMsg.icon, "");
    EXPECT_EQ(s.TextOf("Popups/GameMessage/Panel/Buttons/Button1/Label"), "<b>RETRY</b>");
    EXPECT_FALSE(s.Shown("Popups/GameMessage/Panel/Buttons/Button2"));

    const std::string first = s.LastUrl();
    // Changed between the tries so that the retry's envelope can be told apart from the first one.
    s.player().auth_token = "t2";
    // Queued before the click, because pressing RETRY sends at once.
    s.http->AddReply("getRaces.php", GameManagerScene::Refused());
    s.Click("Popups/GameMessage/Panel/Buttons/Button1");
    ASSERT_EQ(s.http->Requests().size(), 2u);
    const std::string second = s.LastUrl();
    // A retry takes the complete first address as its request, which already has a query, so a
    // second envelope is added after "&" with the current token.
    ASSERT_EQ(second.substr(0, first.size() + 1), first + "&");
    EXPECT_TRUE(std::regex_match(second.substr(first.size()),
                                 std::regex("&tok=t2&ver=1\\.6&pfrm=1&chc=[0-9]+")))
        << second;
    s.Frames();
    // The second failure raises another box; pressing it sends again.
    ASSERT_TRUE(GameMessage::IsShown());
    s.http->AddReply("getRaces.php", GameManagerScene::Reply("{\"races\":[]}"));
    s.Click("Popups/GameMessage/Panel/Buttons/Button1");
    s.Frames();
    // The first try and two retries.
    EXPECT_EQ(s.http->Requests().size(), 3u);
    EXPECT_EQ(successes, 1);  // the same callback travels with every retry
    EXPECT_FALSE(GameMessage::IsShown());
    EXPECT_FALSE(Loading::IsShown());
}

TEST(GameManagerRequestTest, OverlappingModalRequestsHoldTheOverlayUntilTheLast) {
    GameManagerScene s;
    // Three requests, each asking for the overlay and none scripted, so the test decides when each
    // one ends.
    for (const char* script : {"a.php", "b.php", "c.php"}) {
        s.gm().RequestAPI(script, {}, {}, true, std::nullopt, false);
    }
    ASSERT_EQ(s.http->InFlight(), 3u);
    const auto& reqs = s.http->Requests();
    // Replies arrive in another order than sent.
    for (size_t i : {1u, 2u}) {
        // Size - 3 is the index of a.php, so i = 1 and 2 complete b.php and then c.php while a.php
        // stays open.
        s.http->Complete(reqs[reqs.size() - 3 + i].id, GameManagerScene::Reply("{}"));
        s.Frames();
        EXPECT_TRUE(Loading::IsShown()) << i;
    }
    s.http->Complete(reqs[reqs.size() - 3].id, GameManagerScene::Reply("{}"));
    s.Frames();
    EXPECT_FALSE(Loading::IsShown());
    // Each finished request must take back its own count; one left over would keep the overlay up.
    EXPECT_EQ(Loading::loadCount, 0);
}

// A request bound to an owner drops its callbacks once the owner is gone; the reply's generic
// keys still reach the player, and a retry box still comes.
TEST(GameManagerRequestTest, OwnerBoundCallbacksStopWithTheirOwner) {
    struct Case {
        const char* name;
        bool destroyOwner;
        bool refused;
        int expectedSuccesses;
        int expectedFailures;
    };
    // Destroying the owner silences both callbacks, while the outcome of the request is still
    // handled by the manager.
    const Case cases[] = {
        {"live owner, reply", false, false, 1, 0},
        {"live owner, failure", false, true, 0, 1},
        {"owner gone, reply", true, false, 0, 0},
        {"owner gone, failure", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManagerScene s;
        GameObject* owner = s.engine.CreateObject("Owner");
        int successes = 0, failures = 0;
        s.gm().RequestAPI(
            *owner, "getShop.php", [&](const JSONObject&) { ++successes; }, [&] { ++failures; },
            true, std::nullopt, true);
        if (c.destroyOwner) {
            owner->Destroy();
        }
        s.Frames();  // a destroyed owner is freed at the end of the frame
        // Completed by hand so that the reply arrives after the owner has gone.
        s.http->Complete(
            s.http->Requests().back().id,
            c.refused ? GameManagerScene::Refused() : GameManagerScene::Reply(R"({"cash": 777})"));
        s.Frames();
        EXPECT_EQ(successes, c.expectedSuccesses);
        EXPECT_EQ(failures, c.expectedFailures);
        // The overlay closes in each of the four cases, so it doesn't depend on the owner's
        // callbacks.
        EXPECT_FALSE(Loading::IsShown());
        EXPECT_EQ(GameMessage::IsShown(), c.refused);
        if (!c.refused) {
            EXPECT_EQ(s.player().cash, 777);
        }
    }
}

}  // namespace
}  // namespace mw
