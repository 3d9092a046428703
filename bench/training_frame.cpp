// One frame of the training game, software-drawn at 1280x720 over the race screen: the hound
// running alone on the track with the camera following, the marker circling, the sparkle of a
// hit in the air. Run a Release build; the median of the repetitions is the figure.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/ScreenArgs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "minigames/TrainingMiniGame.h"
#include "minigames/TrainingSparkle.h"
#include "race/RunnerData.h"

namespace {

using namespace mw;

class TrainingFrame {
public:
    TrainingFrame() : game_("mw_bench_training", 90) {
        if (!TrainingMiniGame::current || !GameManager::instance) {
            return;
        }
        auto hound = std::make_shared<RunnerData>();
        hound->id = 9;
        hound->name = "Bench Hound";
        GameManager::instance->player->runners = {hound};
        GameManager::Nav().Open("TrainingMiniGame", ScreenArgs::Training(9, "00", 30, 0));
        game_.Steps(40);
        TrainingMiniGame::current->TapAnywhere();  // the run and the laps under way
        game_.Steps(120);
    }
    bool Ok() const { return game_.Drawn() && TrainingMiniGame::current; }
    // The game out of sight: what the race screen behind it costs alone.
    void HideGame() { TrainingMiniGame::current->Owner().SetActive(false); }
    void Frame() {
        TrainingMiniGame& game = *TrainingMiniGame::current;
        // Kept going: the bar in the middle, a burst of sparkle always in the air.
        game.passAmount = 50.0f;
        if (TrainingSparkle* s = game.sparkle.Get(); s && s->AliveCount() < 10) {
            s->Play({0.0f, 250.0f});
        }
        game_.Frame();
    }

private:
    bench::BenchGame game_;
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
