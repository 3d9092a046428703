#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"

namespace mw {
namespace {

// A vertical flex column of n fixed rows that nothing changes: once laid out, a frame of
// the engine (update passes and layout, no drawing) should cost the same at 90 rows as at
// 9,000.
void IdleFlexColumn(benchmark::State& state) {
    Log::SetSink([](Log::Level, std::string_view) {});
    const int rows = static_cast<int>(state.range(0));
    auto engine = std::make_unique<Engine>();
    engine->SetScreenSize(1920, 1080);
    GameObject* canvas = &engine->CreateCanvas("Canvas")->Owner();
    GameObject* column = canvas->CreateUIChild("Column");
    column->GetRect()->Place({0.5f, 1.0f}, {}, {800, 100});
    auto* flex = column->AddComponent<QLFlexContainer>();
    flex->horizontal = false;
    flex->align = QLFlexContainer::Alignment::START;
    flex->spacing = 4;
    flex->resizeSelf = true;
    for (int i = 0; i < rows; ++i) {
        GameObject* row = column->CreateUIChild("Row");
        row->GetRect()->SetSizeDelta({600, 40});
        row->AddComponent<QLFlexChild>()->align = QLFlexChild::Alignment::STRETCH;
    }
    for (int i = 0; i < 3; ++i) {
        engine->Step();
    }
    if (flex->needsLayout || column->GetRect()->Size().y < 44.0f * rows) {
        state.SkipWithError("the column did not lay out");
    }
    for (auto _ : state) {
        engine->Step();
    }
    engine.reset();
    Log::SetSink({});
}
BENCHMARK(IdleFlexColumn)->Arg(90)->Arg(9000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
