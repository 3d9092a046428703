// The sweepstakes list over the race screen, software-drawn at 1280x720: a getRaces.php?future=1
// reply of 316 races (every tenth a player's sweepstakes) from its text to the first drawn
// frame, on a first opening (no race of the reply cached yet) and on a reopening.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "betting/RaceList.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FakeHttpClient.h"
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
    RaceListFrame() {
        Log::SetSink([](Log::Level, std::string_view) {});
        dir_ = std::filesystem::temp_directory_path() / "mw_bench_race_list";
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
        engine_->Step();
        engine_->Step();
        body_ = FutureReply();
        ResetCache();
    }
    ~RaceListFrame() {
        engine_.reset();
        RaceData::ClearCache();
        Log::SetSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool Ok() const { return renderer_ && RaceList::current && GameManager::instance; }
    // Back to the race screen's own programme: none of the reply's far races cached.
    void ResetCache() {
        RaceData::ClearCache();
        RaceData::CacheProgramme(Programme());
        GameManager::instance->currentRace = RaceData::GetCached(kCurrent);
    }
    void ReplyToFirstFrame() {
        RaceList::current->PopulateFuture(JSONObject::parse(body_));
        engine_->Step(1.0f / 60.0f);
        engine_->Draw();
    }
    void Close() {
        RaceList::current->Close();
        engine_->Step(1.0f / 60.0f);
    }
    size_t Rows() const { return RaceList::current->list.Get()->rowData.size(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<SoftwareRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<FakeHttpClient> http_;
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
