/*
 * Holds the device's settings in memory, carries them to and from a JSON file, and pushes the
 * sound choices out to the audio volume and the race scene. Load merges the file over the
 * defaults, applies the result and then publishes the instance through current(); Save writes
 * first and applies afterwards. The two transaction functions are static and work on a separate
 * payments file in the folder they are given, so they need no loaded settings.
 */
#include "core/GameSettings.h"

#include <utility>

#include "core/GameManager.h"
#include "core/LocalJSONFile.h"
#include "core/Navigation.h"
#include "core/RequestForm.h"
#include "core/Utils.h"
#include "core/screens/AuthStartup.h"

namespace mw {

namespace {

// The settings instance that loaded last; cleared when it is destroyed.
GameSettings*& Current() {
    // Returned by reference so that Load and the destructor can assign to the same pointer that
    // current() reads.
    static GameSettings* current = nullptr;
    return current;
}

// Takes booleans and also numbers. A missing key, or a value of another type such as a string or
// null, leaves the field as it was.
void ReadBool(const JSONObject& j, std::string_view key, bool& field) {
    if (const JSONObject* v = json::Find(j, key); v && (v->is_boolean() || v->is_number()))
        field = json::AsBool(*v, field);
}

}  // namespace

GameSettings::GameSettings(std::shared_ptr<DataFolder> folder) : folder_(std::move(folder)) {}

// Clears the pointer only if it still refers to this instance; when another one has loaded since,
// that one stays current.
GameSettings::~GameSettings() {
    if (Current() == this)
        Current() = nullptr;
}

GameSettings* GameSettings::current() {
    return Current();
}

void GameSettings::ReadJSON(const JSONObject& j) {
    ReadBool(j, "gameSound", gameSound);
    ReadBool(j, "bgSound", bgSound);
    ReadBool(j, "notifications", notifications);
    ReadBool(j, "vibrations", vibrations);
    if (json::Has(j, "loggedInPlayer"))
        loggedInPlayer = json::GetInt64(j, "loggedInPlayer", loggedInPlayer);
    if (json::Has(j, "authTokenCached"))
        authTokenCached = json::GetString(j, "authTokenCached", authTokenCached);
}

JSONObject GameSettings::ToJSON() const {
    JSONObject j = JSONObject::object();
    j["gameSound"] = gameSound;
    j["bgSound"] = bgSound;
    j["notifications"] = notifications;
    j["vibrations"] = vibrations;
    j["loggedInPlayer"] = loggedInPlayer;
    j["authTokenCached"] = authTokenCached;
    return j;
}

void GameSettings::Load() {
    Utils::Log("Loading GameSettings");
    // A fresh Result has state Missing, so with no data folder the switch takes the first case and
    // the defaults stand.
    LocalJSONFile::Result file;
    if (folder_)
        file = LocalJSONFile::Read(*folder_, fileName);
    switch (file.state) {
        case LocalJSONFile::State::Missing:
            Utils::Log("Game Settings file doesn't exist");
            break;
        case LocalJSONFile::State::Empty:
            Utils::Log("Game Settings file is 0 bytes");
            break;
        case LocalJSONFile::State::Unreadable:
            Utils::LogError("Game Settings file is not a JSON object; kept aside as " +
                            std::string(fileName) + ".bad, using the defaults");
            break;
        case LocalJSONFile::State::Read:
            ReadJSON(file.value);
            // The token itself is never logged.
            Utils::Log("Loading authtoken ");
            break;
    }
    // Runs for every file state, so the defaults also reach the volume and the race scene when
    // nothing was read.
    ApplyGameSettings();
    Current() = this;
}

bool GameSettings::Save() {
    Utils::Log("Saving GameSettings");
    Utils::Log("Saving authtoken ");
    // Without a data folder this short-circuits to false and counts as a failed write.
    bool written = folder_ && LocalJSONFile::Write(*folder_, fileName, ToJSON());
    if (!written)
        Utils::LogError("Could not write " + std::string(fileName));
    // Applied even when the write failed, so the player's choice still holds for this run.
    ApplyGameSettings();
    return written;
}

void GameSettings::ApplyGameSettings() {
    // Only gameSound decides the master volume; bgSound goes to the race scene separately below.
    float volume = gameSound ? 1.0f : 0.0f;
    if (setMasterVolume)
        setMasterVolume(volume);
    Utils::Log("AUDIO VOL SET AT " + std::to_string(static_cast<int>(volume)));
    // The race scene, while it exists, turns its weather ambience up or down.
    GameManager::Nav().ApplyBackgroundSound(bgSound);
}

bool GameSettings::SaveTransaction(DataFolder& folder, std::string_view transactionID,
                                   int64_t uid) {
    LocalJSONFile::Result file = LocalJSONFile::Read(folder, paymentsFileName);
    if (file.state == LocalJSONFile::State::Unreadable)
        Utils::LogError(std::string(paymentsFileName) + " is not a JSON object; kept aside as " +
                        std::string(paymentsFileName) + ".bad");
    // After Missing, Empty or Unreadable the value is an empty object, so this starts a new list.
    // Otherwise the other entries are kept, and an ID already present gets the new uid.
    file.value[std::string(transactionID)] = uid;
    bool written = LocalJSONFile::Write(folder, paymentsFileName, file.value);
    if (!written)
        Utils::LogError("Could not write " + std::string(paymentsFileName));
    return written;
}

// Only looks the entry up; it stays in the file afterwards. An unreadable file passes the early
// return but carries an empty object, so the lookup still falls back to 0.
int64_t GameSettings::FindTransactionUID(DataFolder& folder, std::string_view transactionID) {
    LocalJSONFile::Result file = LocalJSONFile::Read(folder, paymentsFileName);
    if (file.state == LocalJSONFile::State::Missing || file.state == LocalJSONFile::State::Empty)
        return 0;
    Utils::Log(file.text);
    return json::GetInt64(file.value, transactionID, 0);
}

void GameSettings::UpdateServerNotificationToken() const {
    const std::string& token = AuthStartup::firebaseToken;
    // Needs both a received device token and a live game manager to send through; otherwise the
    // call ends quietly, and nothing is kept for a later try.
    if (token.empty() || !GameManager::instance) {
        return;
    }
    // The token goes into the address, so it is encoded like any other query value.
    GameManager::instance->RequestAPI(
        "setFirebaseToken.php?ftok=" + RequestForm::EncodeComponent(token) +
            "&active=" + (notifications ? "1" : "0"),
        {}, {}, false, std::nullopt, false);
}

}  // namespace mw
