// The kennels of a player with 50 hounds, 60 items and 100 pieces of equipment, software-drawn
// at 1280x720 over the race screen: the reply populated up to the first drawn frame, and one
// frame with the yard scrolled once the panel has opened.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchGame.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "json/JSONObject.h"
#include "kennel/Kennels.h"

namespace {

using namespace mw;

JSONObject BigReply() {
    JSONObject r = JSONObject::object();
    r["kennels"] = 50;
    r["storage"] = 120;
    r["dogs"] = JSONObject::array();
    for (int i = 0; i < 50; ++i) {
        JSONObject h = JSONObject::object();
        h["id"] = 1000 + i;
        h["name"] = "Hound " + std::to_string(i);
        h["gender"] = 1 + i % 2;
        h["age"] = i % 7;
        h["state"] = i % 9 == 0 ? 2 : 0;
        // Four looks, as a yard of one player's lines would share.
        h["color1"] = 0x8B5A2B + (i % 4) * 0x101010;
        h["color2"] = 0x3355CC;
        h["color3"] = 0xEEDD22;
        h["health"] = 50 + i % 50;
        h["fatigue"] = 100 - i;
        h["happiness"] = 60;
        h["hungry"] = 0;
        h["playtime"] = 0;
        h["training"] = 0;
        h["strength"] = 20;
        h["weight"] = 30;
        r["dogs"].push_back(h);
    }
    r["items"] = JSONObject::array();
    for (int i = 0; i < 60; ++i) {
        JSONObject e = JSONObject::object();
        e["i"] = 1 + i % 10;
        e["q"] = 1 + i % 5;
        e["iu"] = 5000 + i;
        r["items"].push_back(e);
    }
    r["equipment"] = JSONObject::array();
    for (int i = 0; i < 100; ++i) {
        JSONObject e = JSONObject::object();
        e["ie"] = 7000 + i;
        e["s"] = (1 + i % 5) * 100'000'000 + 12345 + i;
        e["slot"] = 1 + i % 3;
        e["rid"] = i < 50 ? 1000 + i : 0;
        e["last"] = 0;
        r["equipment"].push_back(e);
    }
    return r;
}

class KennelFrame {
public:
    KennelFrame() : game_("mw_bench_kennels") { reply_ = BigReply(); }
    bool Ok() const { return game_.Drawn() && Kennels::current; }
    void PopulateAndDraw() {
        Kennels::current->Populate(reply_, false);
        game_.Frame();
    }
    void Close() {
        Kennels::current->Close(true);
        game_.engine().Step(1.0f / 60.0f);
    }
    void Frame() { game_.Frame(); }
    void ScrolledFrame(float x) {
        Kennels::current->scrollView.Get()->SetOffset({x, 0.0f});
        game_.Frame();
    }

private:
    bench::BenchGame game_;
    JSONObject reply_;
};

void BM_KennelsPopulateToFirstFrame(benchmark::State& state) {
    KennelFrame k;
    if (!k.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    k.PopulateAndDraw();  // the hound art baked once, as after the first opening
    k.Close();
    for (auto _ : state) {
        k.PopulateAndDraw();
        state.PauseTiming();
        k.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KennelsPopulateToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_KennelsScrolledFrame(benchmark::State& state) {
    KennelFrame k;
    if (!k.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    k.PopulateAndDraw();
    // The panel's opening pop (half a second) is over before the yard is scrolled.
    for (int i = 0; i < 60; ++i) {
        k.Frame();
    }
    float x = 0;
    for (auto _ : state) {
        x = x > 12000.0f ? 0.0f : x + 37.0f;
        k.ScrolledFrame(x);
    }
}
BENCHMARK(BM_KennelsScrolledFrame)->Unit(benchmark::kMillisecond);

// The race screen alone, as it draws under the kennels, for comparison.
void BM_RaceScreenUnderneath(benchmark::State& state) {
    KennelFrame k;
    if (!k.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        k.Frame();
    }
}
BENCHMARK(BM_RaceScreenUnderneath)->Unit(benchmark::kMillisecond);

}  // namespace
