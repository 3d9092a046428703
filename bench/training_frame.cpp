// One frame of the training game, software-drawn at 1280x720 over the race screen: the hound
// running alone on the track with the camera following, the marker circling, the sparkle of a
// hit in the air. Run a Release build; the median of the repetitions is the figure.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/ScreenArgs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FakeHttpClient.h"
#include "minigames/TrainingMiniGame.h"
#include "minigames/TrainingSparkle.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"

namespace {

using namespace mw;

class TrainingFrame {
public:
    TrainingFrame() {
        Log::SetSink([](Log::Level, std::string_view) {});
        dir_ = std::filesystem::temp_directory_path() / "mw_bench_training";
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
        for (int i = 0; i < 90; ++i) {
            engine_->Step(1.0f / 60.0f);
        }
        if (!TrainingMiniGame::current || !GameManager::instance) {
            return;
        }
        auto hound = std::make_shared<RunnerData>();
        hound->id = 9;
        hound->name = "Bench Hound";
        GameManager::instance->player->runners = {hound};
        GameManager::Nav().Open("TrainingMiniGame", ScreenArgs::Training(9, "00", 30, 0));
        for (int i = 0; i < 40; ++i) {
            engine_->Step(1.0f / 60.0f);
        }
        TrainingMiniGame::current->TapAnywhere();  // the run and the laps under way
        for (int i = 0; i < 120; ++i) {
            engine_->Step(1.0f / 60.0f);
        }
    }
    ~TrainingFrame() {
        engine_.reset();
        RaceData::ClearCache();
        Log::SetSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool Ok() const { return renderer_ && TrainingMiniGame::current; }
    // The game out of sight: what the race screen behind it costs alone.
    void HideGame() { TrainingMiniGame::current->Owner().SetActive(false); }
    void Frame() {
        TrainingMiniGame& game = *TrainingMiniGame::current;
        // Kept going: the bar in the middle, a burst of sparkle always in the air.
        game.passAmount = 50.0f;
        if (TrainingSparkle* s = game.sparkle.Get(); s && s->AliveCount() < 10) {
            s->Play({0.0f, 250.0f});
        }
        engine_->Step(1.0f / 60.0f);
        engine_->Draw();
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<SoftwareRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<FakeHttpClient> http_;
};

void BM_TrainingFrame(benchmark::State& state) {
    TrainingFrame t;
    if (!t.Ok()) {
        state.SkipWithError("no software renderer or no training game");
        return;
    }
    for (auto _ : state) {
        t.Frame();
    }
}
BENCHMARK(BM_TrainingFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The running hound and its track alone, for comparison.
void BM_TrainingRunUnderneath(benchmark::State& state) {
    TrainingFrame t;
    if (!t.Ok()) {
        state.SkipWithError("no software renderer or no training game");
        return;
    }
    t.HideGame();
    for (auto _ : state) {
        t.Frame();
    }
}
BENCHMARK(BM_TrainingRunUnderneath)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
