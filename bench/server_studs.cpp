// getStuds.php with 100,000 hounds stored, 10,000 of them out for stud, sent at a steady 1,000
// requests a second over eight kept-alive loopback connections for 10 s, the price band changing
// from request to request. Reports the latency percentiles (p50_ms, p99_ms, max_ms), counted from
// each request's planned sending time so that a stall delays the ones behind it too. Run a
// Release build.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchServer.h"
#include "server/HoundLife.h"

namespace {

using namespace mw::server;
using Clock = std::chrono::steady_clock;

// With 1,000 owners this makes 100 hounds each.
constexpr int kHounds = 100'000;
constexpr int kStudEvery = 10;  // 10,000 studs
constexpr int kOwners = 1'000;
// The 10,000 requests of a run divide evenly by this, 1,250 to a connection; a count that does not
// divide would drop the remainder.
constexpr int kConnections = 8;
constexpr int kPerSecond = 1'000;
constexpr int kSeconds = 10;

struct Market : mw::bench::BenchServer {
    Market() : BenchServer("mw_bench_server_studs", 16) {
        auto tx = server->GetStorage().Begin(TransactionMode::Write);
        std::vector<int64_t> owners;
        for (int i = 0; i < kOwners; ++i) {
            PlayerRecord p;
            p.name = "Breeder " + std::to_string(i);
            owners.push_back(tx->InsertPlayer(p, clock.Now()));
        }
        for (int i = 0; i < kHounds; ++i) {
            const bool stud = i % kStudEvery == 0;
            RunnerRecord r;
            // Hound 2345 goes to owner index 345 at position 2, so no two hounds of an owner share
            // a position. As 10 divides 1,000, the studs all fall to owners whose index is a
            // multiple of 10, and those owners have nothing but studs.
            r.uid = owners[static_cast<size_t>(i % kOwners)];
            r.position = i / kOwners;
            r.name = "Hound " + std::to_string(i);
            r.state = stud ? 2 : 0;
            // Fees from 1,000 to about 2,000,000: most studs in the first two bands.
            const int64_t prize = stud ? (i / kStudEvery) * (i / kStudEvery) / 12 : 0;
            // Studs are all gender 1; the others alternate by index.
            r.attrs = R"({"gender":)" + std::to_string(stud ? 1 : 1 + i % 2) +
                      R"(,"color1":1193046,"color2":16711680,"color3":255,"strength":30,)"
                      R"("endurance":25,"focus":50,"reflexes":45,"recovery":40,)"
                      R"("trainability":55,"weight":30,"grade":4,"breeder":2,"races":35,)"
                      R"("wins":5,"places":6,"shows":7,"prizemoney":)" +
                      std::to_string(prize) + R"(,"history":"1 4 2 7 3"})";
            r.bornAt = clock.Now() - 10 * 86400;
            const int64_t id = tx->InsertRunner(r);
            if (stud) {
                // The fee is worked out from the same 35 races and prize money as the attributes
                // above, so the two records agree.
                tx->SetStud({id, r.uid, HoundLife::StudPrice(35, prize), false});
            }
        }
        tx->Commit();
    }
};

// Requests follow a fixed timetable instead of waiting for one another across connections. Each
// thread records its own results, which are merged and sorted once all have finished.
void BM_GetStudsAt1000PerSecond(benchmark::State& state) {
    Market market;
    constexpr std::array<const char*, 3> kBands = {"r1=0&r2=50000", "r1=50000&r2=500000",
                                                   "r1=500000&r2=5000000"};
    std::vector<double> latencies;
    int failures = 0;
    for (auto _ : state) {
        // One slot per thread, sized before any thread starts, so the threads need no lock.
        std::vector<std::vector<double>> perThread(kConnections);
        std::vector<int> failed(kConnections, 0);
        // The 100 ms lead lets the threads start before the first request is due.
        const auto begin = Clock::now() + std::chrono::milliseconds(100);
        // 1,000,000 * 8 / 1,000 = 8,000 µs between requests on one connection.
        const auto step = std::chrono::microseconds(1'000'000 * kConnections / kPerSecond);
        std::vector<std::thread> threads;
        for (int t = 0; t < kConnections; ++t) {
            // t is captured by value because the loop goes on changing it; the rest is shared by
            // reference and outlives the threads, which are joined below.
            threads.emplace_back([&, t] {
                httplib::Client client("127.0.0.1", market.server->Port());
                client.set_keep_alive(true);
                const int count = kPerSecond * kSeconds / kConnections;
                // The connections take turns, so the server sees an even stream.
                const auto offset = std::chrono::microseconds(1'000'000 / kPerSecond * t);
                for (int i = 0; i < count; ++i) {
                    // Connection 3's request 2 is due 3 + 16 = 19 ms after begin.
                    const auto planned = begin + offset + step * i;
                    // Returns at once when the time has passed, so a late connection sends without
                    // pause until it catches up.
                    std::this_thread::sleep_until(planned);
                    const std::string path = market.Path(std::string("getStuds.php?") +
                                                         kBands[static_cast<size_t>((i + t) % 3)]);
                    auto res = client.Post(path, "", "application/x-www-form-urlencoded");
                    // Taken before the body is searched, to keep that cost out of the latency.
                    const auto done = Clock::now();
                    if (!res || res->status != 200 ||
                        res->body.find("\"dogs\"") == std::string::npos) {
                        ++failed[static_cast<size_t>(t)];
                    }
                    // Failed requests are recorded too, so the percentiles cover everything sent.
                    perThread[static_cast<size_t>(t)].push_back(
                        std::chrono::duration<double, std::milli>(done - planned).count());
                }
            });
        }
        // The per-thread vectors may be read only after every join.
        for (auto& thread : threads) {
            thread.join();
        }
        for (int t = 0; t < kConnections; ++t) {
            latencies.insert(latencies.end(), perThread[static_cast<size_t>(t)].begin(),
                             perThread[static_cast<size_t>(t)].end());
            failures += failed[static_cast<size_t>(t)];
        }
    }
    std::sort(latencies.begin(), latencies.end());
    // Needs sorted, non-empty input. For 10,000 latencies, 0.99 picks index 9,900; the min keeps q
    // = 1 within range.
    auto at = [&latencies](double q) {
        return latencies[std::min(latencies.size() - 1,
                                  static_cast<size_t>(q * static_cast<double>(latencies.size())))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = latencies.back();
    state.counters["requests"] = static_cast<double>(latencies.size());
    state.counters["failed"] = failures;
}
// A single iteration is already the whole 10 s run, so the library must not choose a count itself.
// The results are in the counters; the reported time is just the run's length.
BENCHMARK(BM_GetStudsAt1000PerSecond)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
