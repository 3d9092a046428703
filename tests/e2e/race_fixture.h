#pragma once

#include <gtest/gtest.h>
#include "tests/e2e/server_db.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "core/AchievementMessage.h"
#include "core/BuildAddresses.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"
#include "engine/log/Log.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolder.h"
#include "engine/services/RecordingUrlOpener.h"
#include "race/RaceData.h"
#include "race_view/RaceScene.h"
#include "race_view/TrackDog.h"
#include "server/GameServer.h"
#include "server/Logger.h"
#include "server/ManualClock.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/TempDir.h"

namespace mw::e2e {

// The whole game against the real game server in this process: a guest signs in on the
// sign-in screen, the race scene loads and runs the programme (a race every 45 s, seeds
// published 5 s before the start). Simulated time drives both clocks; frames wait for replies
// in flight, so a frame never passes without the replies that were due in it.
class RaceFixture : public ::testing::Test {
protected:
    static constexpr int kW = 1280, kH = 720;
    static constexpr int64_t kServerStart = 1'900'000'000;
    // The device clock is far from the server's: every game time must come from the server.
    static constexpr int64_t kDeviceStart = kServerStart - 86'400;

    void SetUp() override {
        RaceData::ClearCache();
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        shotDir_ = std::filesystem::current_path() / "screens";
        server::GameServerConfig config = server::testing::ServerFixture::Cheap();
        config.settings.raceInterval = 45;  // longer than the longest race with its pause
        config.settings.resultLead = 5;
        ConfigureServer(config);
        serverFixture_ = std::make_unique<server::testing::ServerFixture>(config, clock_);
        server_ = &serverFixture_->Server();
        port_ = serverFixture_->Port();
        server_->Tick();

        BuildAddresses settings = BuildAddresses::Defaults();
        ASSERT_TRUE(settings.ApplyServer(ServerUrl()));
        Config::Apply(settings);
        Utils::SetDeviceClock(
            [this] { return kDeviceStart + static_cast<int64_t>(std::floor(elapsed_)); });
        Log::SetSink(
            [this](Log::Level, std::string_view line) { log_ += std::string(line) + "\n"; });

        curl_ = std::make_shared<CurlHttpClient>();
        curl_->SetTimeout(std::chrono::milliseconds(5000));
        testing::HeadlessGame::Options game = testing::HeadlessGame::Shape(kW, kH);
        game.server = curl_;
        game.dataDir = clientDir_.Path();
        game.frameClock = false;  // the device clock above, held to the server's
        game.services = [](GameServices& services) {
            services.urlOpener = std::make_shared<RecordingUrlOpener>();
        };
        game_ = std::make_unique<testing::HeadlessGame>(game);
        engine_ = &game_->engine();
        engine_->LoadSceneNow(GameScenes::kPreload);
        Frames(2);
    }

    void TearDown() override {
        engine_ = nullptr;
        game_.reset();
        curl_.reset();
        Log::SetSink({});
        Utils::SetDeviceClock({});
        serverFixture_.reset();
        server_ = nullptr;
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        RaceData::ClearCache();
    }

    // One number from the server's database (-1 when the query finds nothing).
    int64_t Db(const std::string& sql) const {
        return e2e::ServerDb(serverFixture_->DbPath()).Value(sql);
    }

    void DbExec(const std::string& sql) const { e2e::ServerDb(serverFixture_->DbPath()).Exec(sql); }
    Player& P() const { return *GameManager::instance->player; }
    // The player's uid, as a query takes it.
    std::string Uid() const { return std::to_string(P().uid); }

    // A suite's own server settings (a seeded random source, ...), before the server starts.
    virtual void ConfigureServer(server::GameServerConfig&) {}

    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Replies due now arrive before the frame that handles them.
            for (int k = 0; k < 400 && curl_->InFlight() > 0; ++k) {
                curl_->Wait(std::chrono::milliseconds(5));
            }
            engine_->Step(1.0f / 60.0f);
            const int64_t before = static_cast<int64_t>(std::floor(elapsed_));
            elapsed_ += 1.0 / 60.0;
            const int64_t after = static_cast<int64_t>(std::floor(elapsed_));
            if (after != before) {
                clock_.Set(kServerStart + after);
                server_->Tick();
            }
        }
    }
    template <class F>
    bool RunUntil(double seconds, F done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    GameObject* Shown(const std::string& path) const {
        GameObject* o = engine_->Find(path);
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    // A tap on the centre of a shown object, handled in the next frame.
    bool Click(const std::string& path) {
        GameObject* o = Shown(path);
        if (!o) {
            ADD_FAILURE() << path << " is not on screen";
            return false;
        }
        engine_->Events().Click(Application::ScreenCentre(*engine_, *o));
        Frames(1);
        return true;
    }

    bool Idle() { return curl_->InFlight() == 0 && GameManager::instance->RequestsInFlight() == 0; }
    // Until no request is in flight (5 s at the most), and three frames more.
    void Settle() {
        RunUntil(5, [&] { return Idle(); });
        Frames(3);
    }
    void CloseBoxes() {
        while (GameMessage::IsShown()) {
            GameMessage::Close(true);
            Frames(1);
        }
    }

    // The guest button of the sign-in screen, then the race scene with its first race.
    void SignInAndLoadRace() {
        ASSERT_TRUE(RunUntil(5, [&] { return Shown("LoginGuest") != nullptr; })) << log_;
        ASSERT_TRUE(Click("LoginGuest"));
        ASSERT_TRUE(RunUntil(10, [&] {
            return engine_->ActiveScene().Name() == GameScenes::kRace && RaceScene::instance;
        })) << log_;
        ASSERT_GT(GameManager::instance->player->uid, 0);
        EXPECT_EQ(GameManager::instance->player->guest, 1);
    }

    // Draws the frame into screens/<name>.png; a name may carry a subfolder (tests of one
    // suite run in any order).
    void Shoot(const std::string& name) {
        std::filesystem::create_directories((shotDir_ / (name + ".png")).parent_path());
        game_->Screenshot(name);
    }

    std::string Text(const std::string& name) const {
        GameObject* o = engine_->Find(name);
        auto* t = o ? o->GetComponent<mw::Text>() : nullptr;
        return t ? t->GetText() : "";
    }
    float LeaderX() const {
        float x = 0;
        for (const auto& dog : RaceScene::instance->runners) {
            if (dog) {
                x = std::max(x, dog->GetTransform().LocalPosition().x);
            }
        }
        return x;
    }

    server::ManualClock clock_{kServerStart};
    std::unique_ptr<server::testing::ServerFixture> serverFixture_;
    server::GameServer* server_ = nullptr;  // the fixture's
    int port_ = 0;
    std::shared_ptr<CurlHttpClient> curl_;
    std::unique_ptr<testing::HeadlessGame> game_;
    Engine* engine_ = nullptr;    // the game's
    testing::TempDir clientDir_;  // the client's data folder
    std::filesystem::path shotDir_;
    // The ids of the races the client logged as finished, in order.
    std::vector<int64_t> FinishedRaces() const {
        std::vector<int64_t> ids;
        constexpr std::string_view kLine = "Race finished: #";
        for (size_t at = log_.find(kLine); at != std::string::npos; at = log_.find(kLine, at + 1)) {
            ids.push_back(std::stoll(log_.substr(at + kLine.size(), 20)));
        }
        return ids;
    }

    std::string log_;
    double elapsed_ = 0.0;
};

}  // namespace mw::e2e
