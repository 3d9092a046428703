// One frame of a race under way (8 hounds, scenery, interface, the camera on the leader), with
// software drawing at 1280x720 and without drawing. Frames are measured only while the field is
// between half a view from the start and the first crossing; a new race is set up outside the
// timing when one ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race_view/RaceScene.h"
#include "race_view/RaceSceneBuilder.h"
#include "race_view/TrackDog.h"

namespace {

using namespace mw;

class RaceFrame {
public:
    explicit RaceFrame(bool draw) {
        Log::SetSink([](Log::Level, std::string_view) {});
        RunnerData::CreateNPCRunners();
        engine_ = std::make_unique<Engine>();
        if (draw) {
            std::string error;
            renderer_ = SoftwareRenderer::Create(1280, 720, &error);
            engine_->SetRenderer(renderer_.get());
        } else {
            engine_->SetScreenSize(1280, 720);
        }
        scene_ = RaceSceneBuilder::Build(*engine_);
        engine_->Step();
    }
    ~RaceFrame() {
        engine_.reset();
        RaceData::ClearCache();
        Log::SetSink({});
    }

    bool Ok() const { return scene_ && (renderer_ || !engine_->GetRenderer()); }

    // A new race with its result, started now and run on until the camera follows the field.
    void NewRace() {
        RaceData::ClearCache();
        auto race = std::make_shared<RaceData>();
        race->raceID = ++id_;
        race->version = 1.6f;
        race->grade = 3;
        race->GenerateRaceDetails(id_ * 7919);
        race->GenerateRaceWin(id_ * 104729, false);
        scene_->race = race;
        scene_->timeToRace = 0;
        scene_->SetupRace();
        for (int i = 0; i < 60 * 60 && !(scene_->tracking && Leader() > scene_->camWidth); ++i) {
            Frame();
        }
    }
    // Under way: followed, and no hound over the line yet.
    bool Running() const { return scene_->tracking && scene_->runnersOverLine == 0; }
    void Frame() {
        engine_->Step(1.0f / 60.0f);
        if (renderer_) {
            engine_->Draw();
        }
    }

private:
    float Leader() const {
        float x = 0;
        for (const auto& dog : scene_->runners) {
            if (dog) {
                x = std::max(x, dog->GetTransform().LocalPosition().x);
            }
        }
        return x;
    }

    std::unique_ptr<SoftwareRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
    RaceScene* scene_ = nullptr;
    int32_t id_ = 0;
};

void RunFrames(benchmark::State& state, bool draw) {
    RaceFrame frame(draw);
    if (!frame.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    frame.NewRace();
    int64_t races = 1;
    for (auto _ : state) {
        if (!frame.Running()) {
            state.PauseTiming();
            frame.NewRace();
            ++races;
            state.ResumeTiming();
        }
        frame.Frame();
    }
    // Frames per race measured: a few hundred while the field is followed.
    state.counters["frames_per_race"] =
        static_cast<double>(state.iterations()) / static_cast<double>(races);
}

void BM_RaceFrameSoftware1280x720(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_RaceFrameSoftware1280x720)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RaceFrameNoDraw(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_RaceFrameNoDraw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
