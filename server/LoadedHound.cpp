/*
 * Loads a hound with its parsed attributes, worn pieces and their bonuses, and stores it again.
 */
#include "server/LoadedHound.h"

#include "server/HoundJSON.h"

namespace mw::server {

std::optional<LoadedHound> LoadedHound::Load(StorageTransaction& tx, int64_t id) {
    auto record = tx.FindRunner(id);
    if (!record) {
        return std::nullopt;
    }
    LoadedHound hound;
    hound.attrs = HoundJSON::Attributes(*record);
    for (const EquipmentRecord& piece : tx.EquipmentOf(record->uid)) {
        if (piece.runnerId == record->id) {
            hound.worn.push_back(piece);
        }
    }
    hound.bonuses = HoundLife::BonusesOf(hound.worn);
    // Moved last, because the loop above still reads the record.
    hound.record = std::move(*record);
    return hound;
}

void LoadedHound::Save(StorageTransaction& tx) const {
    // The parsed `attrs` replace the record's own text, so changes belong there; `worn` and
    // `bonuses` are not stored.
    RunnerRecord stored = record;
    stored.attrs = json::Dump(attrs);
    tx.UpdateRunner(stored);
}

}  // namespace mw::server
