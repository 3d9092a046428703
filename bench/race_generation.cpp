// Full race generation plus the result draw, against the raw generator outputs the same work
// needs as a floor.
#include <benchmark/benchmark.h>

#include <memory>

#include "race/MersenneTwister.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"

namespace {

void BM_GenerateRaceAndResult(benchmark::State& state) {
    mw::RunnerData::CreateNPCRunners();
    int32_t seed = 1;
    for (auto _ : state) {
        mw::RaceData race;  // not shared: stays out of the cache
        race.grade = 2 + seed % 5;
        race.version = 1.6f;
        race.GenerateRaceDetails(seed);
        race.GenerateRaceWin(seed * 7 + 1, false);
        benchmark::DoNotOptimize(race.positions.data());
        ++seed;
    }
}
BENCHMARK(BM_GenerateRaceAndResult);

// Two seeded generators with one regeneration each and the 18 + 41 outputs a race draws.
void BM_RawGeneratorOutputs(benchmark::State& state) {
    int32_t seed = 1;
    for (auto _ : state) {
        mw::MersenneTwister details(seed);
        for (int i = 0; i < 18; ++i)
            benchmark::DoNotOptimize(details.GenerateUInt32());
        mw::MersenneTwister result(seed * 7 + 1);
        for (int i = 0; i < 41; ++i)
            benchmark::DoNotOptimize(result.GenerateUInt32());
        ++seed;
    }
}
BENCHMARK(BM_RawGeneratorOutputs);

}  // namespace
