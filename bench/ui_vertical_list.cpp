/*
 * Measures how fast the engine steps while a recycling list scrolls in a viewport. An iteration
 * builds its own engine, canvas and list outside the timer, then times 600 steps, moving the list
 * before each one. The list gets its rows from the listItem callback and fills them through
 * BenchRow. Running it with 90 and 9000 rows shows whether the cost grows with the data.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/log/Log.h"
#include "ui/IQLItemRenderer.h"
#include "ui/QLVerticalList.h"

namespace mw {
namespace {

class BenchRow : public Component, public IQLItemRenderer {
public:
    void Populate(const JSONObject& jo) override {
        label->SetText("Race #" + std::to_string(jo.value("id", 0)));
    }
    Text* label = nullptr;
};

// Ten simulated seconds of scrolling a recycling list at 1000 units a second; the rate is
// frames per second of the whole engine step (no drawing), so it shows the per-frame cost.
void ScrollList(benchmark::State& state) {
    Log::SetSink([](Log::Level, std::string_view) {});
    const int rows = static_cast<int>(state.range(0));
    constexpr int kFrames = 600;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        engine->SetScreenSize(1920, 1080);
        GameObject* canvas = &engine->CreateCanvas("Canvas")->Owner();
        GameObject* viewport = canvas->CreateUIChild("Viewport");
        viewport->GetRect()->Place({0.5f, 0.5f}, {}, {800, 700});
        GameObject* list = viewport->CreateUIChild("List");
        list->GetRect()->SetAnchors({0, 1}, {1, 1});
        list->GetRect()->SetPivot({0.5f, 1});
        auto* vlist = list->AddComponent<QLVerticalList>();
        // A row takes 100 plus 8 of spacing, so the 700-unit viewport shows about 6.5 rows and 16
        // objects cover it with some to spare.
        vlist->poolSize = 16;
        vlist->verticalSpacing = 8;
        vlist->listItem = [](GameObject& parent) {
            GameObject* row = parent.CreateUIChild("Row");
            row->GetRect()->SetAnchors({0, 1}, {1, 1});
            row->GetRect()->SetSizeDelta({0, 100});
            auto* r = row->AddComponent<BenchRow>();
            r->label = row->AddComponent<Text>();
            return row;
        };
        std::vector<JSONObject> data;
        data.reserve(rows);
        for (int i = 0; i < rows; ++i) {
            data.push_back({{"id", i}, {"visible", false}});
        }
        vlist->Populate(std::move(data), 0);
        // Read once the list has its rows. For 90 rows the height is around 9720, so the 10000
        // units scrolled pass the end once and y starts over; with 9000 rows that does not happen.
        const float end = vlist->totalListHeight - 700;
        state.ResumeTiming();

        float y = 0;
        for (int f = 0; f < kFrames; ++f) {
            y += 1000.0f / 60.0f;
            if (y > end) {
                y = 0;
            }
            list->GetRect()->SetAnchoredPosition({0, y});
            engine->Step();
        }
        benchmark::DoNotOptimize(vlist->RowObjectCount());

        state.PauseTiming();
        engine.reset();
        // The next iteration opens with PauseTiming, which needs a running timer.
        state.ResumeTiming();
    }
    // The rate counts 600 frames for an iteration: one that takes 0.3 s reads as 2000.
    state.counters["frames_per_second"] =
        benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
    Log::SetSink({});
}
BENCHMARK(ScrollList)->Arg(90)->Arg(9000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
