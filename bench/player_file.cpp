// Loading and saving a player file with 200 bets, through the private data folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Player.h"
#include "engine/log/Log.h"
#include "engine/services/DataFolder.h"

namespace {

namespace fs = std::filesystem;

// A player with 200 bets, already saved once in a temporary folder that lasts as long as the
// fixture.
struct Fixture {
    fs::path root;
    std::shared_ptr<mw::DataFolder> folder;
    mw::Player player{nullptr};

    Fixture() {
        root = fs::temp_directory_path() / "mw_bench_player_file";
        // Clears what an interrupted earlier run may have left, so the player starts from an empty
        // folder.
        fs::remove_all(root);
        fs::create_directories(root);
        folder = std::make_shared<mw::DataFolder>(root);
        // The member starts with a null folder, because the real one is made only here in the
        // body; the fields are filled after this assignment, which would overwrite them.
        player = mw::Player(folder);
        player.uid = 4242;
        player.auth_token = "bench-token";
        player.name = "Bench";
        player.tutorial = std::vector<int32_t>(mw::Player::kTutorialPages, 1);
        for (int64_t id = 1; id <= 200; ++id) {
            mw::BetData bet;
            bet.betID = 100000 + id;
            // Cycles through 1 to 7: id 6 gives 7, id 7 gives 1 again.
            bet.betType = static_cast<int32_t>(id % 7) + 1;
            bet.betAmount = 50;
            bet.betTotalAmount = 300;
            bet.betHeader = "Dunmore - Race #" + std::to_string(id % 1000);
            bet.betRaceTime = 1'700'000'000 + id * 120;
            bet.betInfo = "TRIFECTA\nRace #" + std::to_string(id) + "\n$50 on 1,2-3,4-5,6\n";
            bet.selections = {mw::BetSelection(9000 + id, static_cast<int32_t>(id), {1, 2}),
                              mw::BetSelection(9000 + id, static_cast<int32_t>(id), {3, 4}),
                              mw::BetSelection(9000 + id, static_cast<int32_t>(id), {5, 6})};
            // The keys run from 100001 to 100200 without repeats, which gives the 200 entries the
            // load benchmark checks for.
            player.bets[bet.betID] = bet;
        }
        // Gives the load benchmark a file to read before its first pass.
        player.Save();
    }
    ~Fixture() { fs::remove_all(root); }
};

// The player file logs every bet; keep the log out of the measurement.
void Quiet() {
    mw::Log::SetSink([](mw::Log::Level, std::string_view) {});
}

void BM_PlayerFileSave(benchmark::State& state) {
    Quiet();
    Fixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.player.Save());
    // Takes the silent sink out again, since the sink is shared by the whole process.
    mw::Log::SetSink({});
}
BENCHMARK(BM_PlayerFileSave)->Unit(benchmark::kMicrosecond);

void BM_PlayerFileLoad(benchmark::State& state) {
    Quiet();
    Fixture f;
    // A second player on the same folder, so the bets it ends up with come from the file and not
    // from the fixture's memory.
    mw::Player loaded(f.folder);
    // The uid is copied before Load, so both objects stand for the same player.
    loaded.uid = f.player.uid;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loaded.Load());
        // The same object is loaded again on each pass, so the count must stay at 200 and not
        // grow.
        if (loaded.bets.size() != 200)
            state.SkipWithError("bets lost in the round trip");
    }
    mw::Log::SetSink({});
}
BENCHMARK(BM_PlayerFileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
