#pragma once

// The game headless and software-drawn at 1280x720, every request answered "{}", its data
// folder a temporary one: preloaded and on the race screen, for the screen benchmarks.
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FakeHttpClient.h"
#include "race/RaceData.h"

namespace mw::bench {

class BenchGame {
public:
    // `raceFrames` frames of a 60th of a second run once the race screen has loaded.
    explicit BenchGame(const std::string& folder, int raceFrames = 2) {
        Log::SetSink([](Log::Level, std::string_view) {});
        dir_ = std::filesystem::temp_directory_path() / folder;
        std::filesystem::create_directories(dir_);
        std::string error;
        renderer_ = SoftwareRenderer::Create(1280, 720, &error);
        engine_ = std::make_unique<Engine>();
        engine_->SetRenderer(renderer_.get());
        http_ = std::make_shared<FakeHttpClient>();
        HttpResponse empty;
        empty.status = 200;
        empty.body = "{}";
        http_->SetDefaultReply(empty);
        GameServices services;
        services.http = http_;
        services.dataFolder = std::make_shared<DataFolder>(dir_);
        RegisterGameScenes(*engine_, services);
        engine_->LoadSceneNow(GameScenes::kPreload);
        engine_->Step();
        engine_->LoadSceneNow(GameScenes::kRace);
        Steps(raceFrames);
    }
    ~BenchGame() {
        engine_.reset();
        RaceData::ClearCache();
        Log::SetSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False where there is no software renderer to draw with.
    bool Drawn() const { return renderer_ != nullptr; }
    Engine& engine() { return *engine_; }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->Step(1.0f / 60.0f);
        }
    }
    // One frame stepped and drawn.
    void Frame() {
        engine_->Step(1.0f / 60.0f);
        engine_->Draw();
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<SoftwareRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<FakeHttpClient> http_;
};

}  // namespace mw::bench
