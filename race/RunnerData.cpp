/*
 * Turns JSON into hounds and hounds into display text. A hound arrives either as a keyed object or
 * as a positional array from a race's list, and both readers build a fresh RunnerData in which
 * fields they do not fill keep the class defaults. Numbers used in sums go through a ReplyRange,
 * while codes and counts are read plainly. The text getters work from the stored fields alone; the
 * item bonuses are a separate sum that has to be recomputed when the hound's items change.
 */
#include "race/RunnerData.h"

#include <cmath>
#include <mutex>

#include "race/ItemData.h"
#include "race/RaceHooks.h"
#include "race/RaceUtils.h"
#include "race/ReplyRange.h"
#include "race/RunnerRaceData.h"

namespace mw {

namespace {

// Reads an integer member that a hound object may carry; untouched when it is absent. A range
// holds the numbers that the game does sums with; the others (codes, counts) are only shown or
// compared.
template <typename T>
void ReadIf(const JSONObject& j, const char* key, T& into) {
    if (const JSONObject* v = json::Find(j, key))
        into = static_cast<T>(json::AsInt64(*v, static_cast<int64_t>(into)));
}

template <typename T>
void ReadIf(const JSONObject& j, const char* key, T& into, const ReplyRange& range) {
    if (const JSONObject* v = json::Find(j, key))
        into = static_cast<T>(range.Of(*v, static_cast<int64_t>(into)));
}

// Gives a pointer rather than a value so that a caller can tell a missing element from one that
// holds 0; the optional weight depends on that.
const JSONObject* At(const JSONObject& array, size_t index) {
    return index < array.size() ? &array[index] : nullptr;
}

int64_t IntAt(const JSONObject& array, size_t index) {
    const JSONObject* v = At(array, index);
    return v ? json::AsInt64(*v) : 0;
}

int64_t IntAt(const JSONObject& array, size_t index, const ReplyRange& range) {
    const JSONObject* v = At(array, index);
    return v ? range.Of(*v) : 0;
}

}  // namespace

std::shared_ptr<RunnerData> RunnerData::GetRunnerData(const JSONObject& j) {
    // Checked up front because these keys are read further down without another test. Only their
    // presence is checked here, not the kind of value.
    for (const char* key : {"id", "name", "gender", "age", "color1", "color2", "color3"}) {
        if (!json::Has(j, key))
            return nullptr;
    }
    auto r = std::make_shared<RunnerData>();
    r->id = ReplyRange::kIds.Read(j, "id");
    r->name = RaceUtils::FixJsonSlashed(json::GetString(j, "name"));
    ReadIf(j, "alive", r->alive);
    // A hound sent without an owner ID is taken as the local player's own.
    if (json::Has(j, "ownerID"))
        r->ownerID = static_cast<int32_t>(ReplyRange::kIds32.Read(j, "ownerID"));
    else
        r->ownerID = static_cast<int32_t>(RaceHooks::Get().GetPlayerID());
    if (json::Has(j, "owner"))
        r->owner = RaceUtils::FixJsonSlashed(json::GetString(j, "owner"));
    r->gender = static_cast<int32_t>(json::GetInt64(j, "gender"));
    r->age = static_cast<int32_t>(ReplyRange::kStats.Read(j, "age"));
    ReadIf(j, "health", r->health, ReplyRange::kStats);
    ReadIf(j, "fatigue", r->fatigue, ReplyRange::kStats);
    ReadIf(j, "happiness", r->happiness, ReplyRange::kStats);
    ReadIf(j, "training", r->trainingEnd, ReplyRange::kTimes32);
    ReadIf(j, "hungry", r->hungry, ReplyRange::kTimes32);
    ReadIf(j, "playtime", r->playtime, ReplyRange::kTimes32);
    ReadIf(j, "strength", r->strength, ReplyRange::kStats);
    ReadIf(j, "endurance", r->endurance, ReplyRange::kStats);
    ReadIf(j, "focus", r->focus, ReplyRange::kStats);
    ReadIf(j, "recovery", r->recovery, ReplyRange::kStats);
    ReadIf(j, "reflexes", r->reflexes, ReplyRange::kStats);
    ReadIf(j, "trainability", r->trainability, ReplyRange::kStats);
    ReadIf(j, "state", r->state);
    r->color1 = RaceUtils::IntToColor(static_cast<uint32_t>(json::GetInt64(j, "color1")));
    r->color2 = RaceUtils::IntToColor(static_cast<uint32_t>(json::GetInt64(j, "color2")));
    r->color3 = RaceUtils::IntToColor(static_cast<uint32_t>(json::GetInt64(j, "color3")));
    ReadIf(j, "grade", r->grade);
    ReadIf(j, "prizemoney", r->prizeMoney);
    ReadIf(j, "races", r->races);
    ReadIf(j, "wins", r->wins);
    ReadIf(j, "places", r->places);
    ReadIf(j, "shows", r->shows);
    if (json::Has(j, "breeder")) {
        r->breeder = static_cast<int32_t>(json::GetInt64(j, "breeder"));
        r->breederName = RaceHooks::Get().GetBreederName(r->breeder);
    }
    ReadIf(j, "studPrice", r->studPrice, ReplyRange::kCash);
    ReadIf(j, "studEnd", r->studEnd, ReplyRange::kTimes32);
    if (json::Has(j, "weight"))
        r->weight = static_cast<float>(ReplyRange::kStats.Read(j, "weight"));
    if (json::Has(j, "history"))
        r->history = json::GetString(j, "history");
    ReadIf(j, "sire", r->sire, ReplyRange::kIds);
    ReadIf(j, "dam", r->dam, ReplyRange::kIds);
    ReadIf(j, "slot1", r->slot1);
    ReadIf(j, "slot2", r->slot2);
    ReadIf(j, "slot3", r->slot3);
    ReadIf(j, "enteredIn", r->enteredIn, ReplyRange::kIds);
    ReadIf(j, "nextTreat", r->nextTreat, ReplyRange::kTimes32);
    // The block may be missing altogether, which leaves the five texts unset. Once present it has
    // to be complete, or the hound read so far is dropped.
    if (const JSONObject* ext = json::Find(j, "extStats")) {
        if (!r->GetExtStats(*ext))
            return nullptr;
    }
    return r;
}

bool RunnerData::GetExtStats(const JSONObject& j) {
    // Testing all five keys before the first assignment is what keeps the object unchanged on
    // failure.
    for (const char* key : {"wet", "dry", "short", "medium", "long"}) {
        if (!json::Has(j, key))
            return false;
    }
    statsWet = json::GetString(j, "wet");
    statsDry = json::GetString(j, "dry");
    statsShort = json::GetString(j, "short");
    statsMedium = json::GetString(j, "medium");
    statsLong = json::GetString(j, "long");
    return true;
}

std::shared_ptr<RunnerRaceData> RunnerData::GetPlayerRunnerRaceData(const JSONObject& element) {
    // Ten elements cover indexes 0 to 9, so the direct element[1] and element[3] below stay in
    // bounds. Index 10 is tested by itself.
    if (!element.is_array() || element.size() < 10)
        return nullptr;
    auto runner = std::make_shared<RunnerData>();
    runner->id = IntAt(element, 0, ReplyRange::kIds);
    runner->name = json::AsString(element[1]);
    runner->ownerID = static_cast<int32_t>(IntAt(element, 2, ReplyRange::kIds32));
    runner->owner = json::AsString(element[3]);
    runner->gender = static_cast<int32_t>(IntAt(element, 4));
    runner->color1 = RaceUtils::IntToColor(static_cast<uint32_t>(IntAt(element, 5)));
    runner->color2 = RaceUtils::IntToColor(static_cast<uint32_t>(IntAt(element, 6)));
    runner->color3 = RaceUtils::IntToColor(static_cast<uint32_t>(IntAt(element, 7)));
    runner->reflexes = static_cast<int32_t>(IntAt(element, 8, ReplyRange::kStats));
    if (At(element, 10))
        runner->weight = static_cast<float>(IntAt(element, 10, ReplyRange::kStats));
    auto entry = std::make_shared<RunnerRaceData>(runner);
    // The score is taken as sent. The array carries no strength or endurance, so both stay 0 on
    // this hound, and calling getRaceScore on the entry would overwrite the sent score with one
    // computed from those zeros.
    entry->weighting = static_cast<float>(IntAt(element, 9));
    return entry;
}

// alive is tested before state, so a frozen hound (3) whose state is still 2 reads as frozen and
// not as out for stud. An active hound in the kennel gives an empty text.
std::string RunnerData::GetStatus() const {
    if (alive == 0)
        return "Retired from racing";
    if (alive == 3)
        return "Cryo frozen";
    if (alive == 2)
        return "Set free";
    switch (state) {
        case 1:
            return "Entered in race";
        case 2:
            return "Out for stud";
        case 3:
            return "On maternity leave";
        default:
            return "";
    }
}

std::string RunnerData::GetGradeText() const {
    return grade == 6 ? "M" : std::to_string(grade);
}

std::string RunnerData::GetGradeIcon() const {
    return "<sprite name=\"grade-" + std::to_string(grade) + "\">";
}

std::string RunnerData::GetWeight() const {
    // Both limits belong to the middle class: 28.0 and 32.0 give mid, 27.5 light and 32.5 heavy.
    // Below age 1 the sprite is shown without the kilograms.
    std::string sprite = weight < 28.0f   ? "<sprite name=light>"
                         : weight > 32.0f ? "<sprite name=heavy>"
                                          : "<sprite name=mid>";
    if (age >= 1)
        return RaceUtils::FloatText(weight) + "kg " + sprite;
    return sprite;
}

// Keeps the last character of each token between spaces, so "a1 b3 c2" gives "132". Doubled or
// trailing spaces make empty tokens, which add nothing.
std::string RunnerData::GetShortHistory() const {
    if (history.empty())
        return "N/A";
    std::string out;
    size_t start = 0;
    while (true) {
        size_t end = history.find(' ', start);
        std::string_view token(history.data() + start,
                               (end == std::string::npos ? history.size() : end) - start);
        if (!token.empty())
            out += token.back();
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}

void RunnerData::GetAllItemBonuses() {
    // Cleared first so that a second call does not count the same items twice. The items are
    // looked up by id, which must be set before.
    bonuses.fill(0);
    for (const ItemData& item : RaceHooks::Get().GetItemsOnRunner(id))
        AddItemBonuses(item);
}

// Adds to what is already there and does not clear it: two items with 5 on type 1 leave 10 in slot
// 1.
void RunnerData::AddItemBonuses(const ItemData& item) {
    for (const auto& bonus : item.bonuses) {
        // A stat type without a slot has no effect on the hound.
        if (bonus.statType >= 0 && bonus.statType < static_cast<int32_t>(bonuses.size()))
            bonuses[static_cast<size_t>(bonus.statType)] += bonus.amount;
    }
}

}  // namespace mw
