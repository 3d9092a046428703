#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "race/HoundColor.h"

namespace mw {

class ItemData;
class MersenneTwister;
class RunnerRaceData;

// A hound: the player's, another player's or computer-run. Shared by reference
// (std::shared_ptr) so that an update is seen by every list and screen holding it.
class RunnerData {
public:
    std::string name;
    int64_t id = 0;
    int32_t gender = 0;  // 1 male, 2 female
    int32_t age = 1;     // negative: puppy still to arrive; 0: puppy
    int32_t alive = 1;   // 0 retired, 1 active, 2 set free, 3 cryo-frozen
    float weight = 0.0f;
    int32_t strength = 0;
    int32_t endurance = 0;
    int32_t reflexes = 0;
    int32_t focus = 0;
    int32_t trainability = 50;
    int32_t recovery = 0;
    HoundColor color1;
    HoundColor color2;
    HoundColor color3;
    int32_t health = 0;
    int32_t fatigue = 0;
    int32_t happiness = 0;
    int32_t trainingEnd = 0;
    int32_t hungry = 0;
    int32_t playtime = 0;
    int32_t sickness = 0;
    int32_t grade = 0;
    int32_t ownerID = 0;
    std::string owner;
    int32_t races = 0;
    int32_t wins = 0;
    int32_t places = 0;
    int32_t shows = 0;
    int32_t prizeMoney = 0;
    int32_t breeder = 0;
    std::string breederName;
    int32_t state = 0;  // 0 kennel, 1 racing, 2 stud, 3 maternity leave
    std::string history;
    int64_t studPrice = 0;
    int32_t studEnd = 0;
    int64_t sire = 0;
    int64_t dam = 0;
    int64_t lookSeed = 1;
    int32_t nextTreat = 0;
    std::optional<std::string> statsWet;
    std::optional<std::string> statsDry;
    std::optional<std::string> statsShort;
    std::optional<std::string> statsMedium;
    std::optional<std::string> statsLong;
    float minVersion = 0.0f;
    int64_t enteredIn = 0;
    std::array<int32_t, 12> bonuses{};  // by bonus stat type
    int32_t slot1 = 0;
    int32_t slot2 = 0;
    int32_t slot3 = 0;

    // Reads a hound object; nullptr when it lacks one of the keys every hound must carry
    // ("id", "name", "gender", "age", the three colours, or a key inside "extStats").
    static std::shared_ptr<RunnerData> GetRunnerData(const JSONObject& j);
    // Fills the five form texts; false (nothing changed) when a key is missing.
    bool GetExtStats(const JSONObject& j);
    // One element of a race's "b" list: [id, name, ownerID, owner, gender, colour1..3 (0xRRGGBB),
    // reflexes, race score, optional weight]. nullptr when it is not such an array.
    static std::shared_ptr<RunnerRaceData> GetPlayerRunnerRaceData(const JSONObject& element);

    std::string GetStatus() const;
    std::string GetGradeText() const;
    std::string GetGradeIcon() const;
    std::string GetWeight() const;
    std::string GetShortHistory() const;
    void GetAllItemBonuses();
    void AddItemBonuses(const ItemData& item);

    // The computer-run hounds, in table order. Built once, on first use or by
    // CreateNPCRunners; process-wide so every race draws its field from the same table.
    static const std::vector<std::shared_ptr<RunnerData>>& NPCRunners();
    static void CreateNPCRunners();
    static std::vector<std::shared_ptr<RunnerData>> GetNPCRunnersGrade(int32_t grade,
                                                                       float version);
    // A colour channel from the table's own generator (seeded with 9765423): MT_rand(0, 1000)
    // / 1000.
    static float PickRandomColour();

private:
    static void AddNPCRunner(std::vector<std::shared_ptr<RunnerData>>& list, const char* name,
                             int32_t gender, int32_t age, float weight, int32_t strength,
                             int32_t endurance, int32_t reflexes, int32_t focus, int32_t grade,
                             const char* color1, const char* color2, const char* color3,
                             float minVersion);
    static HoundColor ColorFromHex(const char* hex);
};

}  // namespace mw
