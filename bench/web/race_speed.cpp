// Times race generation (the field, scores and odds from a details seed) and the result draw
// (order, times, runs and exotics from a result seed), in microseconds per race, as one JSON
// line. bench/web_race_speed.sh runs the native and the WebAssembly builds and prints the ratio.
//   race_speed [RACES]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "race/RaceData.h"
#include "race/RaceHooks.h"

namespace {

class QuietHooks : public mw::RaceHooks {
public:
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string&) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
};

int32_t Seed(int i) {
    return static_cast<int32_t>((static_cast<uint32_t>(i) * 2654435761u) & 0x7FFFFFFF);
}

}  // namespace

int main(int argc, char** argv) {
    const int races = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (races <= 0)
        return 2;
    mw::RaceHooks::Install(std::make_shared<QuietHooks>());
    using Clock = std::chrono::steady_clock;
    std::vector<std::unique_ptr<mw::RaceData>> records;
    records.reserve(static_cast<size_t>(races));
    // One pass to warm caches and the hound table, then the timed passes.
    for (int pass = 0; pass < 2; ++pass) {
        records.clear();
        const auto start = Clock::now();
        for (int i = 0; i < races; ++i) {
            auto race = std::make_unique<mw::RaceData>();
            race->version = 1.6f;
            race->grade = i % 7;
            race->GenerateRaceDetails(Seed(i));
            records.push_back(std::move(race));
        }
        const auto generated = Clock::now();
        for (int i = 0; i < races; ++i) {
            records[static_cast<size_t>(i)]->GenerateRaceWin(Seed(i + races), false);
            records[static_cast<size_t>(i)]->CalculateExotics();
        }
        const auto drawn = Clock::now();
        if (pass == 1) {
            const auto us = [races](Clock::duration d) {
                return std::chrono::duration<double, std::micro>(d).count() / races;
            };
            std::printf("{\"races\": %d, \"generate_us\": %.3f, \"result_us\": %.3f}\n", races,
                        us(generated - start), us(drawn - generated));
        }
    }
    return 0;
}
