#pragma once

#include <cstdint>
#include <string>

#include "server/HoundLife.h"
#include "server/LoadedHound.h"
#include "server/StorageTransaction.h"

namespace mw::server {

// What a finish changed for a hound.
struct FinishChange {
    int64_t riches = 0;     // the Riches percent of the prize, paid on top of it
    int32_t promotion = 0;  // the new grade, 0 for none
    int32_t demotion = 0;
};

// A player's hound that has run: its career record, history, energy and grade.
class RaceFinish {
public:
    static constexpr int32_t kTopGrade = 2;
    static constexpr int32_t kLowestDemotion = 5;  // demotion never sends a hound back to maiden
    static constexpr int32_t kUnplacedToDemote = 5;
    static constexpr size_t kHistoryKept = 20;

    // Records the run (place 1 to 8) and its prize on the hound and brings it home; saves it.
    // A win moves it up a grade (not past 2); five starts in a row outside the first three move
    // it down one (not back to maiden). Energy falls by 30 - recovery/5.
    static FinishChange Record(StorageTransaction& tx, const HoundLife& life, LoadedHound& hound,
                               int32_t place, int64_t prize, int64_t now);
    // Adds cash to a player and moves the rank on; true when the rank rose.
    static bool Credit(StorageTransaction& tx, int64_t uid, int64_t amount);
    // "1st", "2nd", "3rd", "4th" ...
    static std::string Ordinal(int32_t place);
    // The message boxes of a grade change, as the results panel words them.
    static PlayerMessageRecord GradeMessage(const std::string& name, const FinishChange& change);
};

}  // namespace mw::server
