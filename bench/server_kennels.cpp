// getKennels.php for a player with 50 hounds, 60 items and 100 equipment pieces, over one
// kept-alive loopback connection to an in-process server. Run a Release build; the median of the
// repetitions is the figure.
#include <benchmark/benchmark.h>
#include <string>

#include "bench/BenchServer.h"

namespace {

using namespace mw::server;

// Storage is filled once here, in the constructor, so the timed loop pays for requests only. All
// rows go in through one write transaction, committed before the first request is sent.
struct Yard : mw::bench::BenchServer {
    std::string path = Path("getKennels.php");

    Yard() : BenchServer("mw_bench_server_kennels") {
        auto tx = server->GetStorage().Begin(TransactionMode::Write);
        tx->SetKennelCount(uid, 50);
        for (int i = 0; i < 50; ++i) {
            RunnerRecord r;
            r.uid = uid;
            r.position = i;
            r.name = "Bench Hound " + std::to_string(i);
            // Adjacent raw literals are joined before the + operators apply, so only the gender is
            // spliced in; 1 + i % 2 alternates 1 and 2.
            r.attrs = R"({"gender":)" + std::to_string(1 + i % 2) +
                      R"(,"color1":1193046,"color2":16711680,"color3":255,"strength":30,)"
                      R"("endurance":25,"focus":50,"reflexes":45,"recovery":40,)"
                      R"("trainability":55,"weight":30,"grade":4,"breeder":2,"races":35,)"
                      R"("wins":5,"places":6,"shows":7,"prizemoney":45000,"history":"1 4 2 7 3"})";
            r.bornAt = clock.Now() - 10 * 86400;
            r.health = 60;
            r.happiness = 60;
            r.fatigue = 50;
            // The id given on insertion ties the two equipment rows below to this hound.
            const int64_t id = tx->InsertRunner(r);
            // Two pieces on each hound: 100 in all.
            tx->InsertEquipment({0, uid, 300'000'000 + i * 7, 1, id, 0});
            tx->InsertEquipment({0, uid, 200'000'000 + i * 11, 3, id, 0});
        }
        for (int i = 0; i < 60; ++i) {
            // 1 + i % 10 runs from 1 to 10, so each value appears on six rows.
            tx->InsertItem({0, uid, 1 + i % 10, 5});
        }
        tx->Commit();
    }
};

void BM_GetKennels50Hounds(benchmark::State& state) {
    Yard yard;
    for (auto _ : state) {
        auto res = yard.client->Post(yard.path, "", "application/x-www-form-urlencoded");
        // The null test must come first, as the others dereference the result. A 200 without
        // "dogs" also counts as a failure.
        if (!res || res->status != 200 || res->body.find("\"dogs\"") == std::string::npos) {
            state.SkipWithError("getKennels.php failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(res->body.data());
    }
}
BENCHMARK(BM_GetKennels50Hounds)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
