#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameScenes.h"
#include "core/AchievementMessage.h"
#include "core/BuildAddresses.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Loading.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/log/Log.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolder.h"
#include "engine/services/RecordingUrlOpener.h"
#include "platform/DevelopmentKey.h"
#include "server/GameServer.h"
#include "server/Logger.h"
#include "server/ManualClock.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/TempDir.h"

namespace mw::e2e {

// Passes every request to the real client and remembers what was sent.
class RecordingHttpClient : public HttpClient {
public:
    explicit RecordingHttpClient(std::shared_ptr<CurlHttpClient> inner)
        : inner_(std::move(inner)) {}
    RequestId Post(HttpRequest request, Callback done) override {
        sent.push_back(request);
        return inner_->Post(std::move(request), std::move(done));
    }
    void Poll() override { inner_->Poll(); }
    void Cancel(RequestId id) override { inner_->Cancel(id); }
    void CancelAll() override { inner_->CancelAll(); }
    size_t InFlight() const override { return inner_->InFlight(); }
    void SetTimeout(std::chrono::milliseconds t) override { inner_->SetTimeout(t); }
    void SetMaxReplyBytes(size_t bytes) override { inner_->SetMaxReplyBytes(bytes); }

    std::vector<HttpRequest> sent;

private:
    std::shared_ptr<CurlHttpClient> inner_;
};

// A tiny extra server in the test process for replies the game server does not give on demand.
class StubServer {
public:
    StubServer() {
        // One request per connection, so stopping never waits for an idle client.
        server.set_keep_alive_max_count(1);
        // Scripts a test leaves unscripted (the race scene's own start-up requests) answer an
        // empty object, as a server with nothing to say would, instead of raising retry boxes.
        server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
            if (res.status == 404 && req.path.rfind("/app/", 0) == 0) {
                res.status = 200;
                res.set_content("{}", "application/json");
            }
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~StubServer() {
        server.stop();
        if (thread.joinable())
            thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// The game's scenes on a real HTTP client, talking to a game server started in this process on
// an ephemeral loopback port.
class SessionFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1'700'000'000;

    void StartServer(server::GameServerConfig config = {}) {
        // The client's platform stand-ins sign with the development key unless told otherwise.
        if (config.settings.signingKey.empty()) {
            config.settings.signingKey = std::string(platform::kDevelopmentSigningKey);
        }
        // The stand-in dates its codes by the wall clock, years after this server's manual one.
        config.settings.authCodeMaxLifetime = int64_t{1} << 40;
        server_ = std::make_unique<server::testing::ServerFixture>(std::move(config), clock_);
    }

    // Starts the client against a server address ("" : the game server started above).
    void StartClient(const std::string& serverUrl = "") {
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        Utils::SetDeviceClock({});  // no clock offset left from an earlier test
        BuildAddresses settings = BuildAddresses::Defaults();
        ASSERT_TRUE(settings.ApplyServer(serverUrl.empty() ? ServerUrl() : serverUrl));
        Config::Apply(settings);
        Log::SetSink([this](Log::Level, std::string_view line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            clientLog_ += std::string(line) + "\n";
        });
        curl_ = std::make_shared<CurlHttpClient>();
        curl_->SetTimeout(std::chrono::milliseconds(5000));
        http = std::make_shared<RecordingHttpClient>(curl_);
        testing::HeadlessGame::Options game = testing::HeadlessGame::Undrawn();
        game.server = http;
        game.dataDir = dir_.Path();
        game.services = [](GameServices& services) {
            services.urlOpener = std::make_shared<RecordingUrlOpener>();
        };
        game_.reset();  // one game at a time: the singletons are the living one's
        game_ = std::make_unique<testing::HeadlessGame>(game);
        engine = &game_->engine();
        engine->LoadSceneNow(GameScenes::kPreload);
        engine->Step();
        engine->Step();
    }

    void TearDown() override {
        engine = nullptr;
        game_.reset();
        http.reset();
        curl_.reset();
        Log::SetSink({});
        server_.reset();
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
    }

    std::string ServerUrl() const { return server_ ? server_->Url() : ""; }
    GameManager& gm() { return *GameManager::instance; }
    Player& player() { return *GameManager::instance->player; }

    // Runs frames (waiting on the network between them) until done() or five seconds pass.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            curl_->Wait(std::chrono::milliseconds(5));
            engine->Step();
            if (done())
                return true;
        }
        return false;
    }
    void PumpUntilIdle() {
        PumpUntil([&] { return gm().RequestsInFlight() == 0; });
    }
    bool Shown(const std::string& path) const {
        GameObject* o = engine->Find(path);
        return o && o->ActiveInHierarchy();
    }
    void Click(const std::string& path) {
        GameObject* o = engine->Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path;
        engine->Events().Click(Application::ScreenCentre(*engine, *o));
        engine->Step();
    }
    std::string SceneName() const { return engine->ActiveScene().Name(); }
    std::string ClientLog() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return clientLog_;
    }
    std::string ServerLog() const { return server_ ? server_->LogText() : ""; }
    // Signs in as a new guest through the game manager.
    void SignInAsGuest() {
        bool done = false;
        gm().RequestAPI(
            "createGuest.php", [&](const JSONObject&) { done = true; }, {}, true, std::nullopt,
            true);
        ASSERT_TRUE(PumpUntil([&] { return done; }));
    }

    std::unique_ptr<testing::HeadlessGame> game_;
    Engine* engine = nullptr;  // the game's
    std::shared_ptr<RecordingHttpClient> http;
    server::ManualClock clock_{kStart};

private:
    testing::TempDir dir_;  // the client's data folder
    std::unique_ptr<server::testing::ServerFixture> server_;
    std::shared_ptr<CurlHttpClient> curl_;
    std::mutex logMutex_;
    std::string clientLog_;
};

}  // namespace mw::e2e
