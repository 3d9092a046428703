#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Player.h"
#include "core/screens/AuthStartup.h"
#include "core/screens/CreateAccountPanel.h"
#include "core/screens/LoginPanel.h"
#include "core/screens/PasswordReset.h"
#include "core/screens/SignInChecks.h"
#include "engine/controls/ControlTester.h"
#include "engine/controls/TextField.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/Text.h"
#include "engine/services/Analytics.h"
#include "engine/services/DataFolder.h"
#include "engine/services/HttpClient.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/LocalPushNotifications.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace mw::testing {

// The client's private data folder, removed at the end.
using SignInTempDir = TempDir;

// One launch of the game client in this process, as it ships (tests/support's HeadlessGame),
// with the given HTTP client, a data folder, the wall clock and the local push and
// game-services stand-ins.
class SignInClient {
public:
    SignInClient(std::shared_ptr<HttpClient> http, const std::filesystem::path& dataDir,
                 PlatformServiceOptions options = {}, int width = 1280, int height = 720,
                 bool draw = false) {
        AuthStartup::firebaseToken.clear();
        folder = std::make_shared<DataFolder>(dataDir);
        push = std::make_shared<LocalPushNotifications>(options);
        platform = std::make_shared<LocalGameServices>(options);
        analytics = std::make_shared<Analytics>(folder.get());
        HeadlessGame::Options game;
        game.width = width;
        game.height = height;
        game.draw = draw;
        game.server = std::move(http);
        game.dataDir = dataDir;
        game.frameClock = false;
        game.requestSeed = 7;
        game.services = [this](GameServices& services) {
            services.dataFolder = folder;
            services.push = push;
            services.gameServicesSignIn = platform;
            services.analytics = analytics;
        };
        game_ = std::make_unique<HeadlessGame>(game);
        tester = std::make_unique<ControlTester>(game_->engine());
    }

    Engine& engine() { return game_->engine(); }
    // Starts the client as a launch does and lets the sign-in screen come up.
    void Launch() {
        engine().LoadSceneNow(GameScenes::kPreload);
        Frames(4);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            game_->Frames(1);
            if (idle) {
                idle();
            }
        }
    }
    // Runs frames until the condition holds or the simulated seconds run out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    std::string SceneName() const { return game_->engine().ActiveScene().Name(); }
    GameManager& Manager() const { return *GameManager::instance; }
    GameSettings& Settings() const { return *GameManager::instance->gameSettings; }
    Player& PlayerState() const { return *GameManager::instance->player; }

    // An object by name or path; paths may leave out the sign-in canvas ("LoginPanel/Panel").
    GameObject* Object(const std::string& path) const {
        GameObject* o = game_->engine().Find(path);
        if (!o && path.find('/') != std::string::npos) {
            o = game_->engine().Find("AuthUI/" + path);
        }
        return o;
    }
    bool Shown(const std::string& path) const {
        GameObject* o = Object(path);
        return o && o->ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        GameObject* o = Object(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : "<missing " + path + ">";
    }
    bool BoxShown() const { return Shown("Popups/GameMessage/Panel"); }
    std::string BoxBody() const { return TextAt("Popups/GameMessage/Panel/Content/Body"); }
    // The box's buttons' labels, shown ones only ("RETRY|OK").
    std::string BoxButtons() const {
        std::string out;
        for (const char* b : {"Button1", "Button2"}) {
            const std::string path = std::string("Popups/GameMessage/Panel/Buttons/") + b;
            if (Shown(path)) {
                out += (out.empty() ? "" : "|") + StripBold(TextAt(path + "/Label"));
            }
        }
        return out;
    }
    static std::string StripBold(std::string text) {
        for (const char* tag : {"<b>", "</b>"}) {
            for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag)) {
                text.erase(at, std::string(tag).size());
            }
        }
        return text;
    }
    bool ClickPath(const std::string& path) {
        GameObject* o = Object(path);
        if (!o || !o->ActiveInHierarchy()) {
            ADD_FAILURE() << path << " is not on screen";
            return false;
        }
        return tester->Click(*o);
    }
    // Types into a field of a panel ("LoginPanel/Panel/Email"), replacing what it held.
    void Fill(const std::string& path, const std::string& text) {
        GameObject* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        auto* field = o->GetComponent<TextField>();
        ASSERT_NE(field, nullptr) << path;
        ASSERT_TRUE(tester->Click(*o)) << path;
        field->SetText("");
        tester->TypeText(text);
        Frames(1);
    }
    std::string FieldText(const std::string& path) const {
        GameObject* o = Object(path);
        auto* field = o ? o->GetComponent<TextField>() : nullptr;
        return field ? field->GetText() : "<missing " + path + ">";
    }
    // The analytics events written so far, in order ({"event":..,"fields":{..}}).
    std::vector<JSONObject> EventLines() const {
        std::vector<JSONObject> lines;
        std::ifstream in(folder->Root() / std::string(Analytics::kFileName));
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(json::Parse(line));
        }
        return lines;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const JSONObject& j : EventLines()) {
            names.push_back(json::GetString(j, "event"));
        }
        return names;
    }
    // Draws the frame and writes it to screens/<name>.png in the working folder.
    void Screenshot(const std::string& name) { game_->Screenshot(name); }

    std::shared_ptr<DataFolder> folder;
    std::shared_ptr<LocalPushNotifications> push;
    std::shared_ptr<LocalGameServices> platform;
    std::shared_ptr<Analytics> analytics;
    std::unique_ptr<ControlTester> tester;
    // Runs after every frame (the end-to-end tests wait for the network here).
    std::function<void()> idle;

private:
    std::unique_ptr<HeadlessGame> game_;
};

}  // namespace mw::testing
