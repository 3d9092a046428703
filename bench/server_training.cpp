// runnerTrainNew.php, a won training reported with a fresh check, over one kept-alive loopback
// connection to an in-process server, with 1,000 to 100,000 spent checks stored (the most an
// hour of play leaves before the purge). The time should stay flat as the table grows. Run a
// Release build; the median of the repetitions is the figure.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <string>

#include "bench/BenchServer.h"
#include "server/HoundTraining.h"
#include "server/SessionTokens.h"

namespace {

using namespace mw::server;

struct Trainer : mw::bench::BenchServer {
    int64_t hound = 0;

    explicit Trainer(int64_t spentChecks) : BenchServer("mw_bench_server_training") {
        auto tx = server->GetStorage().Begin(TransactionMode::Write);
        RunnerRecord r;
        r.uid = uid;
        r.name = "Bench Hound";
        r.attrs = R"({"gender":1,"color1":1,"color2":2,"color3":3,"strength":30,)"
                  R"("endurance":30,"trainability":50,"recovery":40})";
        r.bornAt = clock.Now() - 10 * 86400;
        hound = tx->InsertRunner(r);
        for (int64_t i = 0; i < spentChecks; ++i) {
            const TrainingCheckRecord spent{uid, hound, clock.Now() - 600, clock.Now() - 590};
            tx->InsertTrainingCheck(*SessionTokens::Hash(SessionTokens::NewToken(16), 16), spent);
        }
        tx->Commit();
        tx.reset();
        // The fill is checkpointed (and synced) before the clock starts, so that the figures show
        // the table's size and not the disk catching up with one large write.
        sqlite3* db = nullptr;
        if (sqlite3_open(DbPath().c_str(), &db) == SQLITE_OK) {
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }

    // A started training, 20 s old.
    std::string FreshCheck() {
        const std::string check = SessionTokens::NewToken(HoundTraining::kCheckBytes);
        auto tx = server->GetStorage().Begin(TransactionMode::Write);
        tx->InsertTrainingCheck(*SessionTokens::Hash(check, HoundTraining::kCheckBytes),
                                {uid, hound, clock.Now() - 20, 0});
        tx->Commit();
        return check;
    }
};

void BM_RunnerTrainNew(benchmark::State& state) {
    Trainer trainer(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = trainer.Path("runnerTrainNew.php?check=" + trainer.FreshCheck() +
                                              "&train=0&runner=" + std::to_string(trainer.hound));
        state.ResumeTiming();
        auto res = trainer.client->Post(path, "", "application/x-www-form-urlencoded");
        if (!res || res->status != 200 || res->body.find("\"training\"") == std::string::npos) {
            state.SkipWithError("runnerTrainNew.php refused the report");
            break;
        }
        benchmark::DoNotOptimize(res->body.data());
    }
}
BENCHMARK(BM_RunnerTrainNew)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
