// The sweepstakes list over the race screen, software-drawn at 1280x720: a getRaces.php?future=1
// reply of 316 races (every tenth a player's sweepstakes) from its text to the first drawn
// frame, on a first opening (no race of the reply cached yet) and on a reopening.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchGame.h"
#include "betting/RaceList.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "json/JSONObject.h"
#include "race/RaceData.h"
#include "ui/QLVerticalList.h"

namespace {

using namespace mw;

constexpr int64_t kCurrent = 50'000;
constexpr int64_t kNow = 1'900'000'000;

JSONObject Race(int64_t id) {
    JSONObject j = JSONObject::object();
    j["id"] = std::to_string(id);
    j["rt"] = std::to_string(kNow + (id - kCurrent) * 60);
    j["v"] = "1.6";
    j["g"] = std::to_string(2 + id % 5);
    j["st"] = id <= kCurrent + 3 ? "2" : "0";
    j["did"] = static_cast<int32_t>(id * 7919 % 2'000'000'011);
    if (id % 10 == 3) {
        j["ow"] = 900 + id % 7;
        j["ef"] = 500;
        j["rn"] = "Sweepstakes " + std::to_string(id);
    }
    return j;
}

// The programme the race screen holds: the current race and those around it.
JSONObject Programme() {
    JSONObject r = JSONObject::object();
    r["time"] = kNow;
    r["races"] = JSONObject::array();
    for (int64_t id = kCurrent - 50; id <= kCurrent + 39; ++id) {
        r["races"].push_back(Race(id));
    }
    return r;
}

// What the server sends for ?future=1: the current id + 4 to + 319.
std::string FutureReply() {
    JSONObject r = JSONObject::object();
    r["time"] = kNow;
    r["races"] = JSONObject::array();
    for (int64_t id = kCurrent + 4; id <= kCurrent + 319; ++id) {
        r["races"].push_back(Race(id));
    }
    return r.dump();
}

class RaceListFrame {
public:
    RaceListFrame() : game_("mw_bench_race_list") {
        body_ = FutureReply();
        ResetCache();
    }
    bool Ok() const { return game_.Drawn() && RaceList::current && GameManager::instance; }
    // Back to the race screen's own programme: none of the reply's far races cached.
    void ResetCache() {
        RaceData::ClearCache();
        RaceData::CacheProgramme(Programme());
        GameManager::instance->currentRace = RaceData::GetCached(kCurrent);
    }
    void ReplyToFirstFrame() {
        RaceList::current->PopulateFuture(JSONObject::parse(body_));
        game_.Frame();
    }
    void Close() {
        RaceList::current->Close();
        game_.engine().Step(1.0f / 60.0f);
    }
    size_t Rows() const { return RaceList::current->list.Get()->rowData.size(); }

private:
    bench::BenchGame game_;
    std::string body_;
};

void BM_SweepstakesListFirstOpening(benchmark::State& state) {
    RaceListFrame f;
    if (!f.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    f.ReplyToFirstFrame();  // fonts and art made once, as by any earlier screen
    f.Close();
    for (auto _ : state) {
        state.PauseTiming();
        f.ResetCache();
        state.ResumeTiming();
        f.ReplyToFirstFrame();
        state.PauseTiming();
        if (f.Rows() == 0) {
            state.SkipWithError("the list stayed empty");
        }
        f.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SweepstakesListFirstOpening)->Unit(benchmark::kMillisecond);

void BM_SweepstakesListReopened(benchmark::State& state) {
    RaceListFrame f;
    if (!f.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    f.ReplyToFirstFrame();
    f.Close();
    for (auto _ : state) {
        f.ReplyToFirstFrame();
        state.PauseTiming();
        f.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SweepstakesListReopened)->Unit(benchmark::kMillisecond);

}  // namespace
