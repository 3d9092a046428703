// Feeds arbitrary bytes to the race records as a server reply: a programme ("races", the
// getRaces.php form), one race ("race", getRace.php) or a bare race object, players' hounds
// ("b") included, with the reply's own "rid" applied as getRaceWin.php's would be. Each record
// is generated, drawn and walked the way the race screen and the slips use it; nothing may
// crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "json/JSONObject.h"
#include "race/BetData.h"
#include "race/RaceData.h"
#include "race/RaceHooks.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace {

// Drops the log so the fuzzer does not spend its time writing it.
class QuietHooks : public mw::RaceHooks {
public:
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string&) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
    int64_t GetSyncTime() const override { return 1'700'000'000; }
    int64_t GetPlayerID() const override { return 42; }
};

void UseLikeTheGame(mw::RaceData& race, const mw::JSONObject& reply, int64_t programmeTime) {
    // The race screen: time to the start, the next race, the next id.
    (void)(race.raceTime - programmeTime);
    (void)mw::RaceData::GetNextRaceFromCache(race.raceID, 0);
    (void)mw::RaceData::GetCached(race.raceID + 1);
    if (const mw::JSONObject* rid = mw::json::Find(reply, "rid"); rid && !race.winProcessed) {
        race.GenerateRaceWin(static_cast<int32_t>(mw::json::AsInt64(*rid)), false);
        race.ProcessBigBets(reply);
    }
    race.CalculateExotics();
    (void)race.TrackInfo();
    (void)race.GetShortRaceDesc();
    (void)race.GetRequirements("\n", ": ");
    (void)race.IsMyTurn();
    (void)race.GetOpponent();
    for (int32_t place = 1; place <= 3; ++place)
        (void)race.GetRacePayout(place);
    for (const auto& slot : race.barriers) {
        if (slot)
            (void)race.GetRunnerPositionInRace(slot->runnerData);
    }
    // A slip of every bet type on the first three boxes.
    for (int32_t type = mw::BetData::kWin; type <= mw::BetData::kTrifecta; ++type) {
        mw::BetData bet;
        bet.betType = type;
        bet.betAmount = 100;
        bet.betTotalAmount = 600;
        for (int32_t group = 0; group < 3; ++group)
            bet.selections.emplace_back(race.raceID, race.shortRaceID,
                                        std::vector<int32_t>{1 + group, 2 + group, 3});
        bet.CreateBetInfo(race);
        (void)bet.HasResult();
        (void)bet.CheckWinner();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mw::RaceHooks::Install(std::make_shared<QuietHooks>());
    mw::RunnerData::CreateNPCRunners();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const mw::JSONObject reply = mw::json::Parse(text);
    const int64_t programmeTime = mw::RaceData::ProgrammeTime(reply);
    std::vector<std::shared_ptr<mw::RaceData>> races = mw::RaceData::CacheProgramme(reply);
    if (const mw::JSONObject* one = mw::json::Find(reply, "race"); one && one->is_object())
        races.push_back(mw::RaceData::CacheFromJSON(*one));
    if (reply.is_object() && mw::json::Has(reply, "id"))
        races.push_back(mw::RaceData::CacheFromJSON(reply));
    for (const auto& race : races)
        UseLikeTheGame(*race, reply, programmeTime);
    mw::RaceData::ClearCache();
    return 0;
}
