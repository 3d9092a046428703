#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "engine/app/Application.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/EventSystem.h"
#include "json/JSONObject.h"
#include "tests/game/hound_reply.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShownDescendant.h"

namespace mw::testing {

// The race scene of the shipped game on a stand-in server that answers with exactly the keys
// the game's scripts send; the player has a female (id 7) in a yard of four kennels.
class BreedingFixture : public ::testing::Test {
protected:
    static constexpr int64_t kFemale = 7;

    explicit BreedingFixture(int width = 1920, int height = 1080) : game(width, height) {}

    void SetUp() override {
        game.Launch();
        game.LoadScene(GameScenes::kRace);
        CloseBoxes();
    }

    static HttpResponse Reply(const JSONObject& j) { return HeadlessGame::Reply(j.dump()); }

    // A hound object as getKennels.php sends one of the player's.
    JSONObject OwnHound(int64_t id, const std::string& name, int32_t gender, int32_t age) const {
        return OwnHoundJSON(id, name, gender, age, game.Now() + 3600, game.Now() - 10);
    }
    // A stud as getStuds.php sends him: another player's hound with his fee, owner and record.
    static JSONObject Stud(int64_t id, const std::string& name, int64_t fee,
                           const std::string& owner = "Stan") {
        JSONObject h = JSONObject::object();
        h["id"] = id;
        h["name"] = name;
        h["gender"] = 1;
        h["age"] = 12;
        h["alive"] = 1;
        h["color1"] = 0x222222;
        h["color2"] = 0xCC3344;
        h["color3"] = 0xFFFFFF;
        h["grade"] = 3;
        h["studPrice"] = fee;
        h["owner"] = owner;
        h["ownerID"] = 4000 + id;
        h["races"] = 40;
        h["prizemoney"] = 123'456;
        return h;
    }
    static JSONObject Studs(const std::vector<JSONObject>& studs) {
        JSONObject r = JSONObject::object();
        r["dogs"] = JSONObject::array();
        for (const JSONObject& s : studs) {
            r["dogs"].push_back(s);
        }
        return r;
    }

    // The kennels with the female (or another hound of the player's), then its profile.
    void OpenProfile(int64_t cash) { OpenProfile(cash, OwnHound(kFemale, "Maisie", 2, 3)); }
    void OpenProfile(int64_t cash, const JSONObject& hound) {
        JSONObject kennels = JSONObject::object();
        kennels["kennels"] = 4;
        kennels["storage"] = 5;
        kennels["dogs"] = JSONObject::array({hound});
        kennels["items"] = JSONObject::array();
        kennels["equipment"] = JSONObject::array();
        game.http->AddReply("getKennels.php", Reply(kennels));
        GameManager::Nav().Open("Kennels");
        game.Frames(3);
        GameManager::ThePlayer()->cash = cash;
        GameManager::Nav().Open("RunnerDetail", ScreenArgs::Id(json::GetInt64(hound, "id")));
        game.Frames(3);
    }
    // Her profile's STUD / BREED, answered with studsReply; the first card has dropped in.
    void OpenStuds(int64_t cash, const JSONObject& studsReply) {
        OpenProfile(cash);
        game.http->AddReply("getStuds.php", Reply(studsReply));
        ASSERT_TRUE(Tap("KennelScreens/RunnerDetail", "Stud"));
        game.Frames(30);
    }

    // A tap on the shown object of that name (or path) under root.
    bool Tap(const std::string& root, const std::string& name) {
        GameObject* base = game.engine().Find(root);
        GameObject* o = !base                                 ? nullptr
                        : name.find('/') != std::string::npos ? base->Find(name)
                                                              : ShownDescendant(*base, name);
        if (!o) {
            ADD_FAILURE() << name << " is not under " << root;
            return false;
        }
        ScrollIntoView(*o);
        return game.Click(o->Path());
    }
    // Wheels the scrolled list the object is in until the object shows in its window, as a
    // player scrolls a tall window's profile down to a button.
    void ScrollIntoView(GameObject& o) {
        ScrollView* view = nullptr;
        for (GameObject* at = o.Parent(); at && !view; at = at->Parent()) {
            view = at->GetComponent<ScrollView>();
        }
        GameObject* window = view ? view->viewport.Get() : nullptr;
        if (!window) {
            return;
        }
        for (int i = 0; i < 60; ++i) {
            const Rect shown = window->GetRect()->CanvasRect();
            const Rect r = o.GetRect()->CanvasRect();
            // Canvas y is up: below the window is toward the end of the list.
            const float below = shown.y - r.y, above = (r.y + r.h) - (shown.y + shown.h);
            if (below <= 0.5f && above <= 0.5f) {
                break;
            }
            game.engine().Events().Scroll(Application::ScreenCentre(game.engine(), *window),
                                          {0.0f, below > 0.5f ? -1.0f : 1.0f});
            game.Frames(2);
        }
        game.Frames(30);  // settled
    }

    // The addresses of the requests sent to a script, oldest first.
    std::vector<std::string> Sent(const std::string& script) const {
        std::vector<std::string> urls;
        for (const auto& r : game.http->Requests()) {
            if (r.request.url.find("/" + script) != std::string::npos) {
                urls.push_back(r.request.url);
            }
        }
        return urls;
    }
    void CloseBoxes() {
        for (int i = 0; i < 10 && GameMessage::IsShown(); ++i) {
            GameMessage::Close(true);
            game.Frames(1);
        }
    }

    LogCapture log;
    HeadlessGame game;
};

}  // namespace mw::testing
