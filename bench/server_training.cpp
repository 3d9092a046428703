// runnerTrainNew.php, a won training reported with a fresh check, over one kept-alive loopback
// connection to an in-process server, with 1,000 to 100,000 spent checks stored (the most an
// hour of play leaves before the purge). The time should stay flat as the table grows. Run a
// Release build; the median of the repetitions is the figure.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "json/JSONObject.h"
#include "server/GameServer.h"
#include "server/HoundTraining.h"
#include "server/Logger.h"
#include "server/ManualClock.h"
#include "server/SessionTokens.h"

namespace {

namespace fs = std::filesystem;
using namespace mw::server;

struct Trainer {
    fs::path dir = fs::temp_directory_path() / "mw_bench_server_training";
    ManualClock clock{1'700'000'000};
    std::unique_ptr<Logger> log;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<httplib::Client> client;
    std::string envelope;
    int64_t uid = 0;
    int64_t hound = 0;

    explicit Trainer(int64_t spentChecks) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        log = std::make_unique<Logger>((dir / "server.log").string());
        GameServerConfig config;
        config.dbPath = (dir / "server.db").string();
        config.threads = 4;
        config.backgroundTick = false;
        config.settings.cheapPasswordHashing = true;
        server = std::make_unique<GameServer>(config, clock, *log);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Start());
        client->set_keep_alive(true);
        const auto guest = client->Post("/app/createGuest.php?ver=1.6&pfrm=1&chc=1", "",
                                        "application/x-www-form-urlencoded");
        const auto reply = mw::json::Parse(guest->body);
        envelope = "&tok=" + mw::json::GetString(reply, "tok") + "&ver=1.6&pfrm=1&chc=1";
        uid = mw::json::GetInt64(reply, "uid");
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
        if (sqlite3_open(config.dbPath.c_str(), &db) == SQLITE_OK) {
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
    ~Trainer() {
        client.reset();
        server.reset();
        fs::remove_all(dir);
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
        const std::string path = "/app/runnerTrainNew.php?check=" + trainer.FreshCheck() +
                                 "&train=0&runner=" + std::to_string(trainer.hound) +
                                 trainer.envelope;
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
