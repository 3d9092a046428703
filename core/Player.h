#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/JSONObject.h"
#include "race/BetData.h"
#include "race/ItemData.h"
#include "race/RunnerData.h"

namespace mw {

class DataFolder;

// The signed-in player as the client sees it. The server is the authority: replies refresh the
// balances and the rest; the device keeps only the token, the name, the rating answer, the
// tutorial progress and the uncollected bets, in "/playerInfo<uid>.dat".
class Player {
public:
    static constexpr size_t kTutorialPages = 12;

    int64_t cash = 0;
    std::string auth_token;
    std::string name;
    int32_t rank = 1;
    int32_t bonusCount = 1;
    int64_t nextBonus = 0;
    int64_t uid = 0;
    int32_t tokens = 0;
    int32_t nextPvp = 0;
    float pvpScore = 0.0f;
    int32_t guest = 0;
    bool hasRated = false;
    int32_t gdp = 0;
    std::map<int64_t, BetData> bets;
    std::vector<std::shared_ptr<RunnerData>> runners;
    std::vector<ItemData> items;
    std::vector<ItemData> equipment;
    std::optional<std::vector<int32_t>> tutorial;

    explicit Player(std::shared_ptr<DataFolder> folder);

    // "/playerInfo1234.dat" for uid 1234.
    std::string FilePath() const;
    // Writes the player file atomically; false when the write failed (the previous file is
    // then still intact).
    bool Save();
    // Reads the player file of the current uid; true when a file with content was read.
    bool Load();
    // The file's JSON, and reading it back; Load and Save go through these.
    JSONObject ToJSON() const;
    void ReadJSON(const JSONObject& j);

    void StartTutorial();

    int64_t RankBetLimit() const;
    int64_t BetsRemaining() const;
    int64_t NextRankCash() const;

    std::shared_ptr<RunnerData> GetRunner(int64_t runnerID) const;
    std::vector<std::shared_ptr<RunnerData>> GetAvailableRunners() const;
    std::vector<std::shared_ptr<RunnerData>> GetRacingRunners() const;

    // A kennels reply's share of the player: the hounds replace the list, and "items" and
    // "equipment" are read when present. False, changing nothing, without a "dogs" list.
    bool ReadKennels(const JSONObject& result);
    void GetItems(const JSONObject& result);
    void GetEquipment(const JSONObject& result);
    void SortEquipment();
    // The first item with that id, or nullptr.
    ItemData* GetItem(int32_t itemID);
    bool AdjustItemQuantity(int32_t itemID, int32_t adjustment);
    // A timed item is active while its quantity (the time it runs out) is after the server's
    // current time.
    bool HasItemActive(int32_t itemID) const;
    std::vector<ItemData> GetItemsOnRunner(int64_t runnerID) const;
    bool SetEquipmentLocation(int32_t itemID, int64_t runnerID, int32_t lastEquip);
    bool RemoveItemFromSlot(int32_t slot, int64_t runnerID);
    bool DestroyEquipment(int32_t itemID);

private:
    std::shared_ptr<DataFolder> folder_;
};

}  // namespace mw
