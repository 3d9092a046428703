#pragma once

#include <cstdint>

namespace mw {

// Development tool: the average prize a strong hound wins over many random grade-4 races, to
// check the purse against the race scores.
class RaceWinTesting {
public:
    // Runs races with seeds drawn (0 to 9999999) from a source seeded with sourceSeed, logs
    // "total prize" and "avg prize" and returns the average.
    static double Test(int32_t races, uint32_t sourceSeed);
    // The tool as the developers run it: 100000 races from an unseeded source.
    static double Test();
};

}  // namespace mw
