#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "race/RaceType.h"

namespace mw {

class MersenneTwister;
class RunnerData;
class RunnerRaceData;

// One race: what the server said about it plus everything generated from its seeds. Records
// live in shared_ptrs; generation adds them to the process-wide cache keyed by race id.
class RaceData : public std::enable_shared_from_this<RaceData> {
public:
    // Highest race rules version this build generates.
    static constexpr float kSupportedVersion = 1.6f;

    int64_t raceID = -1;
    int32_t shortRaceID = 0;
    std::string location;
    int32_t raceLength = 0;  // metres
    int32_t raceEntrants = 8;
    int32_t trackCondition = 0;                                 // 0 normal, 1 wet
    std::array<std::shared_ptr<RunnerRaceData>, 8> barriers{};  // slot = box - 1
    bool entryDetailsProcessed = false;
    bool detailsProcessed = false;
    bool winProcessed = false;
    int64_t raceTime = 0;
    int32_t grade = 5;
    int32_t scenerySeed = 0;
    int32_t dseed = 0;
    int32_t rseed = 0;
    float version = 1.2f;
    std::vector<std::shared_ptr<RunnerRaceData>> playerRunners;
    std::vector<std::shared_ptr<RunnerRaceData>> positions;
    float quin = 0.0f;
    float tri = 0.0f;
    std::optional<std::string> bigBets;
    bool playerRace = false;
    RaceType raceType = RaceType::PVE;
    int32_t bonusPayout = 0;
    std::vector<int32_t> barrierDrawList;
    bool isReplay = false;
    std::optional<std::string> pvpMatchID;
    int32_t pvpMatchState = -1;
    int32_t pvpCreatedBy = 0;
    int32_t status = 2;  // 0 open for entry, 1-2 upcoming, 3 listed, 4 finished
    int64_t runnerEntered = 0;
    int32_t owner = 0;
    std::optional<JSONObject> req;
    int32_t entryFee = 0;
    std::optional<std::string> raceName;

    RaceData() = default;
    // A new record populated from race JSON (which may generate and cache it).
    static std::shared_ptr<RaceData> Create(const JSONObject& result);

    void Populate(const JSONObject& result);
    void AddPlayerRunners(const JSONObject& result);
    void ProcessBigBets(const JSONObject& result);

    // Length, condition and place name only (races still open for entry).
    void GenerateRaceEntryDetails(int32_t seed);
    // The full field, scores, odds and scenery seed.
    void GenerateRaceDetails(int32_t seed);
    // Finishing order, times, start delays and scenarios.
    void GenerateRaceWin(int32_t seed, bool debug);
    void CalculateExotics();
    int32_t GetRacePayout(int32_t pos) const;
    int32_t GetRunnerPositionInRace(const std::shared_ptr<RunnerData>& runner) const;
    std::string GetWinnerOrder() const;
    // 0.95 / probability cut down to one decimal, as the odds are shown and paid.
    static float OddsFromProbability(float probability);
    // The first entry at which the running total of race scores reaches target; the last one
    // when rounding keeps the total below it.
    static size_t PickWeighted(std::span<RunnerRaceData* const> remaining, float target);
    // True when every box holds a runner (false only for a field that ran out of hounds).
    bool HasFullField() const;

    std::string GetGrade() const;
    std::string GetGradeLetter() const;
    std::string GetGradeText() const;
    std::string TrackCondition() const;
    std::string TrackInfo() const;
    std::string GetShortRaceDesc() const;
    std::string GetRequirements(const std::string& lineSep, const std::string& varSep) const;
    bool IsMyTurn() const;
    std::shared_ptr<RunnerData> GetOpponent() const;
    JSONObject ToJSON() const;

    // The race cache (RaceData.cached): process-wide, a record per id, the first one kept.
    static std::shared_ptr<RaceData> GetCached(int64_t raceID);
    static std::shared_ptr<RaceData> GetCached(const std::string& raceID);
    static std::shared_ptr<RaceData> GetCached(const JSONObject& j);
    // The cached record of a programme element refreshed from it, or a new record for it.
    static std::shared_ptr<RaceData> CacheFromJSON(const JSONObject& j);
    // The races of a programme reply ("races") cached in the reply's order, and the reply's
    // server time ("time", else the synchronised clock) that says which are still to run.
    static std::vector<std::shared_ptr<RaceData>> CacheProgramme(const JSONObject& reply);
    static int64_t ProgrammeTime(const JSONObject& reply);
    static std::shared_ptr<RaceData> GetNextRaceFromCache(int64_t fromRaceID, int32_t offsetTime);
    static void PopulateEnteredRunners();
    static void ClearCachedRunnersEntered();
    // Visits every cached record in id order.
    static void ForEachCached(const std::function<void(RaceData&)>& visit);
    static size_t CachedCount();
    // Empties the cache. The client never does; tests and long-running hosts may.
    static void ClearCache();

private:
    void AddToCache();
    void DrawEntryDetails(MersenneTwister& mt);
};

}  // namespace mw
