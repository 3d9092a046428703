/*
 * Keeps the signed-in player's state: a local file per uid holds the token, name, tutorial
 * progress and open bets, while server replies fill the hounds, items and equipment. Load and Save
 * pass through ReadJSON and ToJSON, and ReadKennels rebuilds the lists that the lookup methods
 * then search. The uid must be set before Load or Save, because it picks the file. Changes to
 * items and equipment are made in memory only and are not part of the saved file.
 */
#include "core/Player.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/LocalJSONFile.h"
#include "core/Utils.h"
#include "race/RaceData.h"

namespace mw {

namespace {

// Indexed by rank - 1, for ranks 1 to 11: rank 3 reads index 2, which is 2500.
constexpr std::array<int64_t, 11> kRankBetLimits = {
    500, 1000, 2500, 5000, 10000, 20000, 500000, 1000000, 2000000, 4000000, 8000000};

// Indexed the same way, for ranks 1 to 12: rank 1 gives 5000.
constexpr std::array<int64_t, 12> kNextRankCash = {
    5000,     20000,     50000,     100000,     500000,       1000000,
    50000000, 100000000, 500000000, 1000000000, 5000000000LL, 10000000000LL};

// A tutorial part that is not a whole number counts as 0.
int32_t TutorialValue(std::string_view part) {
    // Blanks around a part are trimmed first, so "1, 2" reads as 1 and 2.
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t'))
        part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t'))
        part.remove_suffix(1);
    int64_t value = 0;
    // The range is checked before the cast, so 3000000000 becomes 0 instead of a wrapped number.
    if (!json::ParseInt64(part, value) || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int32_t>(value);
}

}  // namespace

Player::Player(std::shared_ptr<DataFolder> folder) : folder_(std::move(folder)) {}

std::string Player::FilePath() const {
    return "/playerInfo" + std::to_string(uid) + ".dat";
}

JSONObject Player::ToJSON() const {
    JSONObject j = JSONObject::object();
    j["cash"] = cash;
    j["auth_token"] = auth_token;
    j["uname"] = name;
    j["hasRated"] = hasRated;
    // The key is left out while no tutorial has started, so a later load leaves it unset and
    // StartTutorial can still begin it. States 1, 0 and 2 are stored as "1,0,2".
    if (tutorial) {
        std::string text;
        for (size_t i = 0; i < tutorial->size(); ++i)
            text += (i > 0 ? "," : "") + std::to_string((*tutorial)[i]);
        j["tutorial"] = text;
    }
    if (bets.empty()) {
        // ReadJSON accepts only an array here, so null reads back as no bets.
        j["bets"] = nullptr;
    } else {
        JSONObject list = JSONObject::array();
        for (const auto& [id, bet] : bets)
            list.push_back(bet.ToJSON());
        j["bets"] = std::move(list);
    }
    return j;
}

// Merges the stored fields into the player, keeping those whose key is absent, except for bets,
// which are replaced as a whole. Cash is written by ToJSON but not taken back here.
void Player::ReadJSON(const JSONObject& j) {
    if (json::Has(j, "auth_token"))
        auth_token = json::GetString(j, "auth_token");
    // A name the server already gave wins over the stored one.
    if (json::Has(j, "uname") && name.empty())
        name = json::GetString(j, "uname");
    if (json::Has(j, "hasRated"))
        hasRated = json::GetBool(j, "hasRated");

    if (json::Has(j, "tutorial")) {
        std::string text = json::GetString(j, "tutorial");
        Utils::Log("tutorial state=" + text);
        // Always ends up with kTutorialPages entries: pages the text does not reach stay 0, and
        // surplus parts are ignored.
        std::vector<int32_t> states(kTutorialPages, 0);
        std::string_view rest = text;
        for (size_t i = 0; i < kTutorialPages; ++i) {
            size_t comma = rest.find(',');
            states[i] = TutorialValue(rest.substr(0, comma));
            Utils::Log(std::to_string(states[i]));
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        tutorial = std::move(states);
    }

    Utils::Log("loaded = " + json::Dump(j));

    // Cleared before the key is looked up, so an object without a bets array leaves the player
    // with none.
    bets.clear();
    const JSONObject* list = json::Find(j, "bets");
    if (list && list->is_array()) {
        Utils::Log("Detected log " + json::Dump(*list));
        for (const JSONObject& element : *list) {
            // Claimed bets are not loaded, and so drop out of the file at the next save.
            if (!element.is_object() || json::GetBool(element, "claimed"))
                continue;
            BetData bet = BetData::FromJSON(element);
            Utils::Log("betID=" + std::to_string(bet.betID));
            for (const BetSelection& s : bet.selections)
                for (int32_t box : s.barriers)
                    Utils::Log("barrier=" + std::to_string(box));
            // The ID is copied out before the bet is moved from. If two entries share an ID, the
            // later one wins.
            int64_t id = bet.betID;
            bets[id] = std::move(bet);
        }
    }
    Utils::Log("bet count " + std::to_string(bets.size()));
}

// Returns true once a file with content was handled, even if that content was unreadable. The
// cached entered runners are cleared first, whatever the outcome.
bool Player::Load() {
    RaceData::ClearCachedRunnersEntered();
    std::string path = FilePath();
    if (!folder_) {
        Utils::LogError("Player file: no data folder");
        return false;
    }
    LocalJSONFile::Result file = LocalJSONFile::Read(*folder_, path);
    if (file.state == LocalJSONFile::State::Missing) {
        Utils::Log("Save file doesn't exist for " + path);
        return false;
    }
    Utils::Log("Loading " + path);
    Utils::Log("File Length=" + std::to_string(file.text.size()));
    // An empty file returns before ReadJSON and leaves the bets in memory alone; an unreadable one
    // goes on with an empty object, which clears them.
    if (file.state == LocalJSONFile::State::Empty)
        return false;
    if (file.state == LocalJSONFile::State::Unreadable)
        Utils::LogError(path + " is not a JSON object; kept aside as " + path + ".bad");
    ReadJSON(file.value);
    return true;
}

bool Player::Save() {
    Utils::Log("Save player bets");
    for (const auto& [id, bet] : bets)
        Utils::Log("Save Bet " + std::to_string(id));
    JSONObject j = ToJSON();
    std::string path = FilePath();
    Utils::Log("Saving " + json::Dump(j));
    Utils::Log("Saving to " + path);
    bool written = folder_ && LocalJSONFile::Write(*folder_, path, j);
    if (!written)
        Utils::LogError("Could not write " + path);
    return written;
}

// Does nothing once progress exists, so repeated calls cannot reset it. The zeroed pages are saved
// at once.
void Player::StartTutorial() {
    if (tutorial)
        return;
    tutorial = std::vector<int32_t>(kTutorialPages, 0);
    Utils::Log("Tutorial set");
    Save();
}

int64_t Player::RankBetLimit() const {
    if (rank < 1 || rank > static_cast<int32_t>(kRankBetLimits.size()))
        return 0;
    return kRankBetLimits[static_cast<size_t>(rank - 1)];
}

// Subtracts the stakes of unclaimed bets from the rank's limit. At rank 2 the limit is 1000, so
// open bets of 300 and 400 leave 300. The result is negative when the open stakes exceed the
// limit, as with any open stake at a rank outside the table.
int64_t Player::BetsRemaining() const {
    int64_t open = 0;
    for (const auto& [id, bet] : bets)
        if (!bet.claimed)
            open += bet.betTotalAmount;
    return RankBetLimit() - open;
}

int64_t Player::NextRankCash() const {
    if (rank < 1 || rank > static_cast<int32_t>(kNextRankCash.size()))
        return 0;
    return kNextRankCash[static_cast<size_t>(rank - 1)];
}

// The caller shares ownership, so the hound outlives a later ReadKennels, but it is then no longer
// the object in the list.
std::shared_ptr<RunnerData> Player::GetRunner(int64_t runnerID) const {
    for (const auto& runner : runners)
        if (runner && runner->id == runnerID)
            return runner;
    return nullptr;
}

std::vector<std::shared_ptr<RunnerData>> Player::GetAvailableRunners() const {
    std::vector<std::shared_ptr<RunnerData>> out;
    // Fatigue must be above 10, so a hound at exactly 10 is left out.
    for (const auto& r : runners)
        if (r && r->state == 0 && r->fatigue > 10 && r->age > 0)
            out.push_back(r);
    return out;
}

std::vector<std::shared_ptr<RunnerData>> Player::GetRacingRunners() const {
    std::vector<std::shared_ptr<RunnerData>> out;
    for (const auto& r : runners)
        if (r && r->state == 1 && r->enteredIn > 0)
            out.push_back(r);
    return out;
}

// Checks the dogs list before touching anything, so a reply without one leaves the current hounds
// in place. Items and equipment are optional: when absent or malformed, their old lists stay and
// the result is still true.
bool Player::ReadKennels(const JSONObject& result) {
    const JSONObject* dogs = json::Find(result, "dogs");
    if (!dogs || !dogs->is_array()) {
        return false;
    }
    runners.clear();
    if (json::Has(result, "items")) {
        GetItems(result);
    }
    if (json::Has(result, "equipment")) {
        GetEquipment(result);
    }
    for (const JSONObject& d : *dogs) {
        if (auto hound = RunnerData::GetRunnerData(d)) {
            runners.push_back(std::move(hound));
        }
    }
    return true;
}

void Player::GetItems(const JSONObject& result) {
    const JSONObject* list = json::Find(result, "items");
    if (!list || !list->is_array()) {
        Utils::LogWarning("Player items: the reply has no items list");
        return;
    }
    items.clear();
    for (const JSONObject& e : *list)
        items.push_back(
            ItemData::Create(json::GetInt(e, "i"), json::GetInt(e, "q"), json::GetInt64(e, "iu")));
    Utils::Log("Player Item Count=" + std::to_string(items.size()));
    // Highest itemID first; entries with equal IDs keep the order of the reply.
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemData& a, const ItemData& b) { return a.itemID > b.itemID; });
}

void Player::GetEquipment(const JSONObject& result) {
    const JSONObject* list = json::Find(result, "equipment");
    if (!list || !list->is_array()) {
        Utils::LogWarning("Player equipment: the reply has no equipment list");
        return;
    }
    equipment.clear();
    for (const JSONObject& e : *list)
        equipment.push_back(ItemData::CreateEquipment(
            json::GetInt(e, "ie"), json::GetInt(e, "s"), json::GetInt(e, "slot"),
            json::GetInt64(e, "rid"), json::GetInt64(e, "last")));
    SortEquipment();
}

// Orders by slot, then by itemID: slot 2 item 5, slot 1 item 9 and slot 1 item 3 become 1/3, 1/9,
// 2/5.
void Player::SortEquipment() {
    std::stable_sort(equipment.begin(), equipment.end(), [](const ItemData& a, const ItemData& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.itemID < b.itemID;
    });
}

// The pointer refers to an element of items, so do not hold it across GetItems, which clears and
// refills the list.
ItemData* Player::GetItem(int32_t itemID) {
    for (ItemData& item : items)
        if (item.itemID == itemID)
            return &item;
    return nullptr;
}

bool Player::AdjustItemQuantity(int32_t itemID, int32_t adjustment) {
    ItemData* item = GetItem(itemID);
    if (!item)
        return false;
    // A negative adjustment spends items. The sum is stored as it is, and an entry that reaches 0
    // stays in the list.
    item->quantity += adjustment;
    return true;
}

// For these items the quantity is read as an end time on the synced clock. With the clock at 1000,
// a quantity of 1200 is active and one of 1000 is not.
bool Player::HasItemActive(int32_t itemID) const {
    int32_t now = Utils::GetSyncTime();
    for (const ItemData& item : items)
        if (item.itemID == itemID && item.quantity > now)
            return true;
    return false;
}

// Returns copies, so changes to them do not reach equipment; use SetEquipmentLocation or
// RemoveItemFromSlot for that.
std::vector<ItemData> Player::GetItemsOnRunner(int64_t runnerID) const {
    std::vector<ItemData> out;
    for (const ItemData& piece : equipment)
        if (piece.runnerID == runnerID)
            out.push_back(piece);
    std::stable_sort(out.begin(), out.end(),
                     [](const ItemData& a, const ItemData& b) { return a.slot < b.slot; });
    return out;
}

bool Player::SetEquipmentLocation(int32_t itemID, int64_t runnerID, int32_t lastEquip) {
    for (ItemData& piece : equipment) {
        if (piece.itemID == itemID) {
            // Neither slot nor itemID changes, so the sorted order still holds.
            piece.runnerID = runnerID;
            piece.lastEquip = lastEquip;
            return true;
        }
    }
    return false;
}

bool Player::RemoveItemFromSlot(int32_t slot, int64_t runnerID) {
    for (ItemData& piece : equipment) {
        if (piece.runnerID == runnerID && piece.slot == slot) {
            // Zero marks the piece as on no runner; it stays owned and keeps its lastEquip.
            piece.runnerID = 0;
            return true;
        }
    }
    return false;
}

bool Player::DestroyEquipment(int32_t itemID) {
    for (auto it = equipment.begin(); it != equipment.end(); ++it) {
        if (it->itemID == itemID) {
            // Erasing invalidates the iterator, so the loop must end here.
            equipment.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace mw
