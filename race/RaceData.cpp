/*
 * Reads race JSON into records, looks them up in a shared map by id, and words them for display.
 * CacheProgramme passes each object of a reply to CacheFromJSON, which populates the record
 * already held for that id or creates a new one. Populate first copies the fields present in the
 * JSON and only then starts the seed-driven generation, since that step works on what was copied.
 * The lock is held for map access, while lookups return shared pointers whose fields are then read
 * and written outside it.
 */
#include "race/RaceData.h"

#include <ctime>
#include <limits>
#include <map>
#include <mutex>

#include "race/RaceHooks.h"
#include "race/RaceUtils.h"
#include "race/ReplyRange.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw {

namespace {

// RaceData.cached. Guarded because the server generates races on several threads; recursive so
// that a visitor may look records up.
std::recursive_mutex& CacheMutex() {
    // A function-local static is built on first use and exactly once, even when several threads
    // arrive together.
    static std::recursive_mutex mutex;
    return mutex;
}

// Callers hold CacheMutex for as long as they use the returned reference or an iterator into it.
// The map's ordering by id is what gives ForEachCached its visiting order.
std::map<int64_t, std::shared_ptr<RaceData>>& Cache() {
    static std::map<int64_t, std::shared_ptr<RaceData>> cached;
    return cached;
}

// An integer sent as a number or as a text of digits; out-of-range values wrap as a
// 32-bit pattern would.
int32_t Int32Field(const JSONObject& j, const char* key) {
    // Keeps the low 32 bits, so 4294967295 becomes -1.
    return static_cast<int32_t>(json::GetInt64(j, key));
}

}  // namespace

std::shared_ptr<RaceData> RaceData::Create(const JSONObject& result) {
    auto race = std::make_shared<RaceData>();
    race->Populate(result);
    return race;
}

// A key missing from the JSON leaves the member as it was, so a refresh with a partial element
// keeps earlier values, and a new record keeps its defaults.
void RaceData::Populate(const JSONObject& result) {
    RaceHooks& hooks = RaceHooks::Get();
    if (json::Has(result, "id")) {
        raceID = ReplyRange::kIds.Read(result, "id");
        // Keeps the last three digits: race 123456 is shown as 456, and 123007 as 7, without
        // leading zeros.
        shortRaceID = static_cast<int32_t>(raceID % 1000);
    }
    if (json::Has(result, "rt"))
        raceTime = ReplyRange::kTimes.Read(result, "rt");
    if (const JSONObject* v = json::Find(result, "v")) {
        // Read straight to single precision: a detour through double could round differently.
        float parsed = 0.0f;
        if (v->is_string() && RaceUtils::ParseFloat(v->get_ref<const std::string&>(), parsed))
            version = parsed;
        else if (v->is_number())
            version = static_cast<float>(v->get<double>());
    }
    if (json::Has(result, "g"))
        grade = Int32Field(result, "g");
    if (json::Has(result, "st"))
        status = Int32Field(result, "st");
    // Any negative grade is stored as 6, the value the grade texts show as M.
    if (grade < 0)
        grade = 6;
    if (const JSONObject* b = json::Find(result, "b"); b && b->is_array()) {
        hooks.Log("Has player dogs");
        AddPlayerRunners(result);
    }
    if (json::Has(result, "m"))
        pvpMatchID = json::GetString(result, "m");
    if (json::Has(result, "s"))
        pvpMatchState = Int32Field(result, "s");
    if (json::Has(result, "rn")) {
        raceName = RaceUtils::FixJsonSlashed(json::GetString(result, "rn"));
        location = *raceName;
    }
    if (json::Has(result, "req")) {
        // The requirements come as JSON inside a string, with their quotes still escaped. Each
        // backslash-quote pair becomes a plain quote before parsing; text that does not parse to
        // an object leaves req as an empty object.
        std::string text = RaceUtils::ReplaceAll(json::GetString(result, "req"), "\\\"", "\"");
        hooks.Log(text);
        JSONObject parsed = json::Parse(text);
        req = parsed.is_object() ? parsed : JSONObject::object();
    }
    if (json::Has(result, "ef"))
        entryFee = Int32Field(result, "ef");
    if (json::Has(result, "ow"))
        owner = Int32Field(result, "ow");
    ProcessBigBets(result);

    // Status 0 gets the entry details alone. Without "st" the earlier status decides, which is 2
    // on a new record, so a reply with just "did" takes the full details path.
    if (status == 0)
        GenerateRaceEntryDetails(Int32Field(result, "did"));
    else if (json::Has(result, "did"))
        GenerateRaceDetails(Int32Field(result, "did"));
    // Runs last because the finishing order is made from the field that the details step draws.
    if (json::Has(result, "rid"))
        GenerateRaceWin(Int32Field(result, "rid"), false);
}

void RaceData::AddPlayerRunners(const JSONObject& result) {
    RaceHooks& hooks = RaceHooks::Get();
    hooks.Log("ADDING PLAYER DOGS");
    const JSONObject* b = json::Find(result, "b");
    if (!b || !b->is_array())
        return;
    // A record populated again before its field is drawn must not hold a hound twice.
    playerRunners.clear();
    const int64_t me = hooks.GetPlayerID();
    for (const JSONObject& element : *b) {
        auto entry = RunnerData::GetPlayerRunnerRaceData(element);
        if (!entry) {
            hooks.LogWarning("Skipping a player hound that is not a full entry");
            continue;
        }
        // The zero check keeps hounds with owner 0 from counting as the player's when the player
        // id is 0. If several entries belong to the player, the last one is kept.
        if (me != 0 && entry->runnerData->ownerID == me)
            runnerEntered = entry->runnerData->id;
        playerRunners.push_back(std::move(entry));
    }
    // The creator is the owner of the first accepted entry; skipped elements do not count.
    if (!playerRunners.empty())
        pvpCreatedBy = playerRunners.front()->runnerData->ownerID;
}

void RaceData::ProcessBigBets(const JSONObject& result) {
    // Turns the two characters backslash and n into a real line break.
    if (json::Has(result, "bb"))
        bigBets = RaceUtils::ReplaceAll(json::GetString(result, "bb"), "\\n", "\n");
}

bool RaceData::HasFullField() const {
    for (const auto& slot : barriers) {
        if (!slot)
            return false;
    }
    return true;
}

std::string RaceData::GetGrade() const {
    return "<sprite name=\"grade-" + std::to_string(grade) + "\">";
}

std::string RaceData::GetGradeLetter() const {
    return grade == 6 ? "M" : std::to_string(grade);
}

std::string RaceData::GetGradeText() const {
    return grade == 6 ? "[M]" : "[G" + std::to_string(grade) + "]";
}

std::string RaceData::TrackCondition() const {
    return trackCondition == 1 ? "Wet" : "Normal";
}

std::string RaceData::TrackInfo() const {
    return location + " " + GetGradeText() + " " + std::to_string(raceLength) + "m";
}

std::string RaceData::GetShortRaceDesc() const {
    std::time_t when = static_cast<std::time_t>(raceTime);
    std::tm local{};
    // localtime_r fills the caller's own struct, so threads do not share a buffer. The clock is in
    // the process's local time zone.
    localtime_r(&when, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    return "Race #" + std::to_string(shortRaceID) + " - " + std::to_string(raceLength) + "m " +
           TrackCondition() + " - " + clock;
}

std::string RaceData::GetRequirements(const std::string& lineSep, const std::string& varSep) const {
    std::string out =
        "Entry Fee" + varSep + "<sprite=0>" + RaceUtils::NiceNumber(entryFee) + lineSep;
    if (req && req->is_object()) {
        for (const auto& [key, value] : req->items()) {
            std::string text =
                value.is_string() ? value.get<std::string>() : std::to_string(json::AsInt64(value));
            out += key + varSep + text + lineSep;
        }
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

// State 0 is open to either side, 1 and 2 wait for the player who did not create the match, and 4
// for its creator. Every other state, including the default -1, is nobody's turn.
bool RaceData::IsMyTurn() const {
    const int64_t me = RaceHooks::Get().GetPlayerID();
    switch (pvpMatchState) {
        case 0:
            return true;
        case 1:
        case 2:
            return pvpCreatedBy != me;
        case 4:
            return pvpCreatedBy == me;
        default:
            return false;
    }
}

// Takes the first box, in box order, whose hound has a positive owner id other than the player's.
// Empty boxes and hounds with owner 0 or below are passed over, and null means no such hound.
std::shared_ptr<RunnerData> RaceData::GetOpponent() const {
    const int64_t me = RaceHooks::Get().GetPlayerID();
    for (const auto& slot : barriers) {
        if (slot && slot->runnerData && slot->runnerData->ownerID > 0 &&
            slot->runnerData->ownerID != me) {
            return slot->runnerData;
        }
    }
    return nullptr;
}

// The seeds use the keys Populate reads, but the id and grade do not: Populate looks for "id" and
// "g".
JSONObject RaceData::ToJSON() const {
    JSONObject j = JSONObject::object();
    j["raceID"] = raceID;
    j["did"] = dseed;
    j["rid"] = rseed;
    j["grade"] = grade;
    return j;
}

void RaceData::AddToCache() {
    std::shared_ptr<RaceData> self = weak_from_this().lock();
    if (!self)
        return;  // a record on the stack is never shared through the cache
    std::lock_guard lock(CacheMutex());
    // emplace does nothing when the id is already present, so pointers handed out earlier still
    // refer to the cached record.
    Cache().emplace(raceID, std::move(self));
}

std::shared_ptr<RaceData> RaceData::GetCached(int64_t raceID) {
    std::lock_guard lock(CacheMutex());
    auto it = Cache().find(raceID);
    return it == Cache().end() ? nullptr : it->second;
}

std::shared_ptr<RaceData> RaceData::GetCached(const std::string& raceID) {
    int64_t id = 0;
    if (!json::ParseInt64(raceID, id))
        return nullptr;
    return GetCached(id);
}

std::shared_ptr<RaceData> RaceData::GetCached(const JSONObject& j) {
    if (!json::Has(j, "id"))
        return nullptr;
    return GetCached(ReplyRange::kIds.Read(j, "id"));
}

std::shared_ptr<RaceData> RaceData::CacheFromJSON(const JSONObject& j) {
    if (auto race = GetCached(j)) {
        // Updates the record in place, so everyone already holding it sees the new values.
        race->Populate(j);
        return race;
    }
    return Create(j);
}

std::vector<std::shared_ptr<RaceData>> RaceData::CacheProgramme(const JSONObject& reply) {
    std::vector<std::shared_ptr<RaceData>> out;
    const JSONObject* races = json::Find(reply, "races");
    if (!races || !races->is_array()) {
        return out;
    }
    for (const JSONObject& element : *races) {
        if (element.is_object()) {
            if (auto race = CacheFromJSON(element)) {
                out.push_back(std::move(race));
            }
        }
    }
    return out;
}

int64_t RaceData::ProgrammeTime(const JSONObject& reply) {
    return json::Has(reply, "time") ? ReplyRange::kTimes.Read(reply, "time")
                                    : RaceHooks::Get().GetSyncTime();
}

// Tries 100 consecutive ids starting with fromRaceID itself, so 500 covers 500 to 599. Ids not in
// the cache are skipped, and a race starting exactly at the limit does not qualify.
std::shared_ptr<RaceData> RaceData::GetNextRaceFromCache(int64_t fromRaceID, int32_t offsetTime) {
    RaceHooks& hooks = RaceHooks::Get();
    const int64_t after = hooks.GetSyncTime() + offsetTime;
    // Counted from the start so that an id at the top of the range cannot overflow.
    for (int64_t n = 0; n < 100 && fromRaceID <= std::numeric_limits<int64_t>::max() - n; ++n) {
        const int64_t id = fromRaceID + n;
        hooks.Log("testing " + std::to_string(id));
        auto race = GetCached(id);
        if (race && race->raceTime > after)
            return race;
    }
    return nullptr;
}

// Only sets marks, so those from an earlier call stay until ClearCachedRunnersEntered resets them.
// Runners whose race is not cached are ignored.
void RaceData::PopulateEnteredRunners() {
    for (const auto& runner : RaceHooks::Get().GetRacingRunners()) {
        if (!runner)
            continue;
        if (auto race = GetCached(runner->enteredIn))
            race->runnerEntered = runner->id;
    }
}

void RaceData::ClearCachedRunnersEntered() {
    ForEachCached([](RaceData& race) { race.runnerEntered = 0; });
}

// The lock is held for the whole walk, so other threads wait for it. A visitor must not call
// ClearCache: the recursive mutex would let it through, and the loop's iterator would be left
// dangling.
void RaceData::ForEachCached(const std::function<void(RaceData&)>& visit) {
    std::lock_guard lock(CacheMutex());
    for (auto& [id, race] : Cache())
        visit(*race);
}

size_t RaceData::CachedCount() {
    std::lock_guard lock(CacheMutex());
    return Cache().size();
}

// Records still held through a shared pointer elsewhere outlive this call; they just can no longer
// be looked up.
void RaceData::ClearCache() {
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

}  // namespace mw
