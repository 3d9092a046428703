// Prints the JSON of COUNT generated races, one a line: every grade (0 to 6; grade 1 has no
// computer-run hounds, so its races are filled with players' hounds), every third race with
// players' hounds in it, each with its result drawn. The web tests compare the native build's
// lines with the WebAssembly build's, byte for byte.
//   race_dump [COUNT]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "json/JSONObject.h"
#include "race/RaceData.h"
#include "race/RaceHooks.h"
#include "race/RaceOutput.h"

namespace {

// Routine log lines of the race model stay out of the output.
class QuietHooks : public mw::RaceHooks {
public:
    void Log(const std::string&) override {}
    void LogWarning(const std::string& text) override { std::cerr << "warning: " << text << "\n"; }
    void LogError(const std::string& text) override { std::cerr << "error: " << text << "\n"; }
    void ShowMessage(const std::string&, const std::string&) override {}
};

// A well-mixed 32-bit value for race i (seeds, stats and colours).
uint32_t Mix(uint64_t i) {
    uint64_t z = i * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

mw::JSONObject PlayerHounds(int race, int count) {
    mw::JSONObject hounds = mw::JSONObject::array();
    for (int k = 0; k < count; ++k) {
        const uint32_t r = Mix(static_cast<uint64_t>(race) * 16 + static_cast<uint64_t>(k));
        mw::JSONObject hound = {1000 + race * 8 + k,
                                "Hound " + std::to_string(k),
                                7 + k,
                                "Owner " + std::to_string(k),
                                1 + static_cast<int>(r % 2),
                                static_cast<int>(r & 0xFFFFFF),
                                static_cast<int>((r >> 3) & 0xFFFFFF),
                                static_cast<int>((r >> 7) & 0xFFFFFF),
                                static_cast<int>(r % 100),
                                50000 + static_cast<int>(r % 250000)};
        if (k % 2 == 0)
            hound.push_back(24 + static_cast<int>(r % 13));
        hounds.push_back(std::move(hound));
    }
    return hounds;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    if (count <= 0) {
        std::cerr << "usage: race_dump [COUNT]\n";
        return 2;
    }
    mw::RaceHooks::Install(std::make_shared<QuietHooks>());
    std::string lines;
    for (int i = 0; i < count; ++i) {
        const uint32_t did = Mix(static_cast<uint64_t>(i) * 2) & 0x7FFFFFFF;
        const uint32_t rid = Mix(static_cast<uint64_t>(i) * 2 + 1) & 0x7FFFFFFF;
        const int grade = i % 7;
        const int hounds = grade == 1 ? 8 : i % 3 == 0 ? 1 + (i / 3) % 7 : 0;
        mw::JSONObject race = {{"id", i + 1}, {"g", std::to_string(grade)},   {"v", "1.6"},
                               {"st", "2"},   {"b", PlayerHounds(i, hounds)}, {"did", did},
                               {"rid", rid}};
        mw::RaceData record;
        record.Populate(race);
        record.CalculateExotics();
        lines += mw::json::Dump(mw::RaceOutput(record));
        lines += '\n';
        if (lines.size() > (1u << 20)) {
            std::fwrite(lines.data(), 1, lines.size(), stdout);
            lines.clear();
        }
    }
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
