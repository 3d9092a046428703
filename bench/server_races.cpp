// getRaces.php?future=1, the sweepstakes list: the 316 races from 4 to 319 ahead of the current
// one, a few of them players' sweepstakes, over one kept-alive loopback connection to an
// in-process server. Run a Release build; the median of the repetitions is the figure.
#include <benchmark/benchmark.h>
#include <string>

#include "bench/BenchServer.h"

namespace {

using namespace mw::server;

struct Programme : mw::bench::BenchServer {
    std::string path = Path("getRaces.php?future=1");

    Programme() : BenchServer("mw_bench_server_races") {
        auto tx = server->GetStorage().Begin(TransactionMode::Write);
        const auto last = tx->LastRace();
        for (int64_t id = last->id - 300; id <= last->id; id += 10) {
            RaceRecord race = *tx->FindRace(id);
            race.owner = 1;
            race.entryFee = 500;
            race.name = "Sweepstakes " + std::to_string(id);
            race.requirements = R"({\"Gender\":\"Any\",\"Age\":\"Any\"})";
            tx->UpdateRace(race);
        }
        tx->Commit();
    }
};

void BM_GetRacesFuture316(benchmark::State& state) {
    Programme programme;
    std::string body;
    for (auto _ : state) {
        auto res = programme.client->Post(programme.path, "", "application/x-www-form-urlencoded");
        if (!res || res->status != 200) {
            state.SkipWithError("getRaces.php?future=1 failed");
            break;
        }
        body = std::move(res->body);
        benchmark::DoNotOptimize(body.data());
    }
    const mw::JSONObject reply = mw::json::Parse(body);
    state.counters["races"] = static_cast<double>(mw::json::GetArray(reply, "races").size());
}
BENCHMARK(BM_GetRacesFuture316)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
