// getKennels.php for a player with 50 hounds, 60 items and 100 equipment pieces, over one
// kept-alive loopback connection to an in-process server. Run a Release build; the median of the
// repetitions is the figure.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "json/JSONObject.h"
#include "server/GameServer.h"
#include "server/Logger.h"
#include "server/ManualClock.h"

namespace {

namespace fs = std::filesystem;
using namespace mw::server;

struct Yard {
    fs::path dir = fs::temp_directory_path() / "mw_bench_server_kennels";
    ManualClock clock{1'700'000'000};
    std::unique_ptr<Logger> log;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<httplib::Client> client;
    std::string path;

    Yard() {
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
        const std::string envelope = "ver=1.6&pfrm=1&chc=1";
        const auto guest = client->Post("/app/createGuest.php?" + envelope, "",
                                        "application/x-www-form-urlencoded");
        const auto reply = mw::json::Parse(guest->body);
        path = "/app/getKennels.php?tok=" + mw::json::GetString(reply, "tok") + "&" + envelope;
        auto tx = server->GetStorage().Begin(TransactionMode::Write);
        const int64_t uid = mw::json::GetInt64(reply, "uid");
        tx->SetKennelCount(uid, 50);
        for (int i = 0; i < 50; ++i) {
            RunnerRecord r;
            r.uid = uid;
            r.position = i;
            r.name = "Bench Hound " + std::to_string(i);
            r.attrs = R"({"gender":)" + std::to_string(1 + i % 2) +
                      R"(,"color1":1193046,"color2":16711680,"color3":255,"strength":30,)"
                      R"("endurance":25,"focus":50,"reflexes":45,"recovery":40,)"
                      R"("trainability":55,"weight":30,"grade":4,"breeder":2,"races":35,)"
                      R"("wins":5,"places":6,"shows":7,"prizemoney":45000,"history":"1 4 2 7 3"})";
            r.bornAt = clock.Now() - 10 * 86400;
            r.health = 60;
            r.happiness = 60;
            r.fatigue = 50;
            const int64_t id = tx->InsertRunner(r);
            // Two pieces on each hound: 100 in all.
            tx->InsertEquipment({0, uid, 300'000'000 + i * 7, 1, id, 0});
            tx->InsertEquipment({0, uid, 200'000'000 + i * 11, 3, id, 0});
        }
        for (int i = 0; i < 60; ++i) {
            tx->InsertItem({0, uid, 1 + i % 10, 5});
        }
        tx->Commit();
    }
    ~Yard() {
        client.reset();
        server.reset();
        fs::remove_all(dir);
    }
};

void BM_GetKennels50Hounds(benchmark::State& state) {
    Yard yard;
    for (auto _ : state) {
        auto res = yard.client->Post(yard.path, "", "application/x-www-form-urlencoded");
        if (!res || res->status != 200 || res->body.find("\"dogs\"") == std::string::npos) {
            state.SkipWithError("getKennels.php failed");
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
