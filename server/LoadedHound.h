#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "json/JSONObject.h"
#include "server/HoundLife.h"
#include "server/KennelRecords.h"
#include "server/StorageTransaction.h"

namespace mw::server {

// A hound loaded for a reply, a change or a race: its record, attributes and what it wears.
struct LoadedHound {
    RunnerRecord record;
    JSONObject attrs;
    std::vector<EquipmentRecord> worn;
    HoundBonuses bonuses;

    static constexpr int32_t kMaidenGrade = 6;

    // Any hound by id, set free ones included.
    static std::optional<LoadedHound> Load(StorageTransaction& tx, int64_t id);
    // Stores the record and the attributes.
    void Save(StorageTransaction& tx) const;

    int32_t Recovery() const { return json::GetInt(attrs, "recovery"); }
    // The racing grade, 2 to 6 (6 the maiden grade of a hound that has not won yet).
    int32_t Grade() const { return json::GetInt(attrs, "grade", kMaidenGrade); }
    HoundCondition At(const HoundLife& life, int64_t now) const {
        return life.At(record, Recovery(), bonuses, now);
    }
};

}  // namespace mw::server
