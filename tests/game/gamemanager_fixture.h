/*
 * Boots the game into its sign-in scene for the game manager tests and gives them short ways to
 * step frames, click, read labels and build replies. A test queues a reply on http, makes the
 * manager send a request, then steps a frame to have the reply delivered. The manager is reached
 * through its static instance, so keep one GameManagerScene alive at a time.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/GameScenes.h"
#include "core/AchievementMessage.h"
#include "core/BuildAddresses.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Loading.h"
#include "core/Player.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"
#include "engine/services/AudioSystem.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FakeHttpClient.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingUrlOpener.h"
#include "tests/support/HeadlessGame.h"

namespace mw::testing {

// The device's vibration as a test sees it: every preset played, in order.
class RecordingHaptics : public Haptics {
public:
    // The second argument is dropped, so tests can compare which presets were played but not how.
    void Play(Preset preset, float) override { played.push_back(preset); }
    std::vector<Preset> played;
};

// The game's scenes without drawing (tests/support's HeadlessGame), the game manager on a
// scripted HTTP client that leaves unscripted requests in flight, on the test's clock.
class GameManagerScene {
public:
    static constexpr const char* kBase = "https://game.test/app/";

    // adjust changes the settings the game starts with; haptics is the device's vibration
    // (none: a device without it); audio is where the game's sounds go (none: a silent game).
    explicit GameManagerScene(const std::function<void(BuildAddresses&)>& adjust = {},
                              std::shared_ptr<Haptics> haptics = nullptr,
                              std::shared_ptr<AudioSystem> audio = nullptr)
        : game_(GameOptions(opener, std::move(haptics), std::move(audio))),
          engine(game_.engine()),
          http(game_.http) {
        // The order matters: defaults first, then the test's addresses, then adjust, so that a
        // test can override either. Apply comes before the preload scene, so the manager starts on
        // the final settings.
        BuildAddresses settings = BuildAddresses::Defaults();
        settings.ApplyServer("https://game.test");
        settings.supportEmail = "help@game.test";
        settings.storeRatingURL = "https://store.test/marrowind";
        // Calling an empty std::function throws, so the default argument is skipped here.
        if (adjust) {
            adjust(settings);
        }
        Config::Apply(settings);
        engine.LoadSceneNow(GameScenes::kPreload);
        engine.Step();  // the manager starts and asks for "Auth"
        // The scene asked for in the first step is active after this one, so a test begins in
        // "Auth".
        engine.Step();
    }

    HeadlessGame& game() { return game_; }
    GameManager& gm() { return *GameManager::instance; }
    Player& player() { return *GameManager::instance->player; }
    std::string SceneName() const { return engine.ActiveScene().Name(); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    void LoadRace() {
        engine.LoadSceneNow(GameScenes::kRace);
        engine.Step();
    }
    // A path that matches nothing counts as not shown, just like a hidden object.
    bool Shown(const std::string& path) const {
        GameObject* o = engine.Find(path);
        return o && o->ActiveInHierarchy();
    }
    // A missing label gives a marker with its path instead of failing here, so the caller's
    // comparison prints what was not found.
    std::string TextOf(const std::string& path) const {
        GameObject* o = engine.Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : "<missing " + path + ">";
    }
    // Goes through the event system at the object's centre on screen, then steps once so the
    // click's effects can be read.
    void Click(const std::string& path) {
        GameObject* o = engine.Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path;
        engine.Events().Click(Application::ScreenCentre(engine, *o));
        engine.Step();
    }
    static HttpResponse Reply(const std::string& body, int status = 200) {
        HttpResponse r;
        r.status = status;
        r.body = body;
        return r;
    }
    // A connection failure: an error text and no status or body set.
    static HttpResponse Refused() {
        HttpResponse r;
        r.error = "Couldn't connect to server";
        return r;
    }
    // Needs at least one request sent. The reference points into the request list, so copy it
    // before sending more.
    const std::string& LastUrl() const { return http->Requests().back().request.url; }

    // Must stay declared above game_: members are initialised in declaration order, and game_ is
    // built with this pointer.
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();

private:
    // Static because it runs while game_ is still being constructed.
    static HeadlessGame::Options GameOptions(std::shared_ptr<RecordingUrlOpener> opener,
                                             std::shared_ptr<Haptics> haptics,
                                             std::shared_ptr<AudioSystem> audio) {
        HeadlessGame::Options options = HeadlessGame::Undrawn();
        options.answerEveryRequest = false;
        options.requestSeed = 1234;
        // Captures the pointers by value, so the services stay valid after this function's
        // parameters are gone.
        options.services = [opener, haptics, audio](GameServices& services) {
            services.urlOpener = opener;
            services.haptics = haptics;
            services.audio = audio;
        };
        return options;
    }

    // Declared before engine and http, which are both initialised from it.
    HeadlessGame game_;

public:
    Engine& engine;
    std::shared_ptr<FakeHttpClient> http;
};

}  // namespace mw::testing
