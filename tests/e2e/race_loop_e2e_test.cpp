#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/AchievementMessage.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Settings.h"
#include "core/Utils.h"
#include "core/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/Text.h"
#include "engine/log/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolder.h"
#include "engine/services/RecordingUrlOpener.h"
#include "race/RaceData.h"
#include "race_view/RaceScene.h"
#include "race_view/TrackDog.h"
#include "server/GameServer.h"
#include "server/Logger.h"
#include "server/ManualClock.h"

namespace mw {
namespace {

constexpr int kW = 1280, kH = 720;
constexpr int64_t kServerStart = 1'900'000'000;
// The device clock is far from the server's: every game time must come from the server.
constexpr int64_t kDeviceStart = kServerStart - 86'400;

// The whole game against the real game server in this process: a guest signs in, the race
// scene loads and runs the programme (a race every 45 s, seeds published 5 s before the
// start). Simulated time drives both clocks; frames wait for replies in flight, so a frame
// never passes without the replies that were due in it.
class RaceLoopEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        RaceData::ClearCache();
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("mw_race_e2e_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "data");
        server::GameServerConfig config;
        config.dbPath = (dir_ / "server.db").string();
        config.port = 0;
        config.threads = 8;
        config.backgroundTick = false;
        config.settings.cheapPasswordHashing = true;
        config.settings.raceInterval = 45;  // longer than the longest race with its pause
        config.settings.resultLead = 5;
        serverLog_ = std::make_unique<server::Logger>((dir_ / "server.log").string());
        server_ = std::make_unique<server::GameServer>(config, clock_, *serverLog_);
        const int port = server_->Start();
        server_->Tick();

        Settings settings = Settings::Defaults();
        ASSERT_TRUE(settings.ApplyServer("http://127.0.0.1:" + std::to_string(port)));
        Config::Apply(settings);
        Utils::SetDeviceClock(
            [this] { return kDeviceStart + static_cast<int64_t>(std::floor(elapsed_)); });
        Log::SetSink(
            [this](Log::Level, std::string_view line) { log_ += std::string(line) + "\n"; });

        std::string error;
        renderer_ = SoftwareRenderer::Create(kW, kH, &error);
        ASSERT_NE(renderer_, nullptr) << error;
        curl_ = std::make_shared<CurlHttpClient>();
        curl_->SetTimeout(std::chrono::milliseconds(5000));
        GameServices services;
        services.http = curl_;
        services.dataFolder = std::make_shared<DataFolder>(dir_ / "data");
        services.urlOpener = std::make_shared<RecordingUrlOpener>();
        engine_ = std::make_unique<Engine>();
        engine_->SetRenderer(renderer_.get());
        RegisterGameScenes(*engine_, services);
        engine_->LoadSceneNow(GameScenes::kPreload);
        Frames(2);
    }

    void TearDown() override {
        engine_.reset();
        curl_.reset();
        Log::SetSink({});
        Utils::SetDeviceClock({});
        server_->Stop();
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        RaceData::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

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

    void SignInAndLoadRace() {
        bool done = false;
        GameManager::instance->RequestAPI(
            "createGuest.php", [&](const JSONObject&) { done = true; }, {}, true, std::nullopt,
            true);
        ASSERT_TRUE(RunUntil(5, [&] { return done; }));
        ASSERT_GT(GameManager::instance->player->uid, 0);
        engine_->LoadScene(GameScenes::kRace);
        Frames(2);
        ASSERT_NE(RaceScene::instance, nullptr);
    }

    void Shoot(const std::string& name) {
        engine_->Draw();
        std::vector<uint8_t> px;
        ASSERT_TRUE(renderer_->ReadPixels(px));
        const auto dir = std::filesystem::current_path() / "screens";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(PngWriter::Write((dir / (name + ".png")).string(), kW, kH, px.data(), &error))
            << error;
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
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<server::Logger> serverLog_;
    std::unique_ptr<SoftwareRenderer> renderer_;
    std::shared_ptr<CurlHttpClient> curl_;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path dir_;
    std::string log_;
    double elapsed_ = 0.0;
};

// Three consecutive races of the programme, each set up, counted down, given its seed, run
// and followed by the next, with screenshots of a countdown, a race under way and a finish.
TEST_F(RaceLoopEndToEnd, ThreeConsecutiveRacesRunFromTheProgramme) {
    SignInAndLoadRace();
    RaceScene& scene = *RaceScene::instance;
    std::vector<int64_t> finished;
    std::map<int64_t, int64_t> startedAt;  // race id -> server second its hounds left the boxes
    scene.onRaceFinished = [&](const std::shared_ptr<RaceData>& r) {
        finished.push_back(r->raceID);
        EXPECT_TRUE(r->winProcessed);
    };
    ASSERT_TRUE(RunUntil(5, [&] { return scene.race != nullptr; }));
    const int64_t first = scene.race->raceID;

    bool shotCountdown = false, shotRunning = false, shotFinish = false;
    ASSERT_TRUE(RunUntil(200, [&] {
        if (!scene.race) {
            return false;
        }
        const int64_t id = scene.race->raceID;
        if (scene.tracking && !startedAt.count(id)) {
            startedAt[id] = Utils::GetSyncTime();
        }
        if (!shotCountdown && id == first + 1 && scene.countdownTween.IsRunning() &&
            scene.timeToRace > 0 && Text("CountdownText") == "Jump in 7 seconds") {
            Shoot("race_countdown");
            shotCountdown = true;
        }
        if (!shotRunning && id == first + 1 && scene.tracking && LeaderX() > scene.camWidth) {
            Shoot("race_running");
            shotRunning = true;
        }
        if (!shotFinish && id == first + 1 && scene.runnersOverLine >= 3) {
            Shoot("race_finish");
            shotFinish = true;
        }
        return finished.size() >= 3;
    })) << log_;

    EXPECT_EQ(finished, (std::vector<int64_t>{first, first + 1, first + 2}));
    // Each race left the boxes at its start time from the server's clock (the device's is a
    // day off), within the second the frames fall in.
    for (int64_t id : finished) {
        auto r = RaceData::GetCached(id);
        ASSERT_TRUE(r);
        ASSERT_TRUE(startedAt.count(id)) << id;
        EXPECT_NEAR(static_cast<double>(startedAt[id]), static_cast<double>(r->raceTime), 1.0)
            << id;
    }
    EXPECT_TRUE(shotCountdown);
    EXPECT_TRUE(shotRunning);
    EXPECT_TRUE(shotFinish);
    EXPECT_EQ(log_.find("No Upcoming Races"), std::string::npos);
}

}  // namespace
}  // namespace mw
