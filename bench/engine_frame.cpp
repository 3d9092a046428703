#include <benchmark/benchmark.h>

#include <memory>

#include "app/EngineDemo.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

// One frame of the engine demo (update pass, tweens, end of frame, then drawing) after a
// second of warm-up, so glyphs and cached draw lists are in place.
void RunDemoFrames(benchmark::State& state, mw::Renderer& renderer) {
    mw::Engine engine;
    engine.SetRenderer(&renderer);
    engine.RegisterScene("demo", mw::EngineDemo::Build);
    if (!engine.LoadSceneNow("demo")) {
        state.SkipWithError("demo scene did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        engine.Draw();
    }
    for (auto _ : state) {
        engine.Step();
        engine.Draw();
    }
}

void BM_DemoFrameSoftware(benchmark::State& state) {
    std::string error;
    auto renderer = mw::SoftwareRenderer::Create(1280, 720, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    RunDemoFrames(state, *renderer);
}

void BM_DemoFrameNoDraw(benchmark::State& state) {
    mw::NullRenderer renderer(1280, 720);
    RunDemoFrames(state, renderer);
}

}  // namespace

BENCHMARK(BM_DemoFrameSoftware)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DemoFrameNoDraw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
