#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "json/JSONObject.h"

namespace mw {

class DataFolder;

// The device's own settings, kept in "/GameSettings.dat" in the private data folder, and the
// pending store transactions in "/payments.dat".
class GameSettings {
public:
    static constexpr std::string_view fileName = "/GameSettings.dat";
    static constexpr std::string_view paymentsFileName = "/payments.dat";

    bool gameSound = true;
    bool bgSound = true;
    int64_t loggedInPlayer = 0;  // uid of the last sign-in; 0 after signing out
    std::string authTokenCached;
    bool notifications = true;
    bool vibrations = true;

    // Sets the master volume (1 or 0); the game manager points it at the audio system.
    std::function<void(float)> setMasterVolume;

    explicit GameSettings(std::shared_ptr<DataFolder> folder);
    ~GameSettings();
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    // Reads the file if it exists and has content (keys that are missing or unreadable keep
    // their values), applies the settings and becomes current.
    void Load();
    // Writes all six keys atomically and applies the settings; false when the write failed
    // (the previous file is then still intact).
    bool Save();
    void ApplyGameSettings();
    // Sends the push-notification device token (when one was received) and whether
    // notifications are wanted to the server; no reply is awaited.
    void UpdateServerNotificationToken() const;

    // The settings loaded last, or nullptr before Load (and after that instance is gone).
    static GameSettings* current();

    // The keys present in an object are taken; others keep their values.
    void ReadJSON(const JSONObject& j);
    JSONObject ToJSON() const;

    // Remembers which player started a store transaction. A payments file that is not a JSON
    // object is kept aside as "/payments.dat.bad" rather than overwritten.
    static bool SaveTransaction(DataFolder& folder, std::string_view transactionID, int64_t uid);
    // The uid saved for a transaction; 0 when the file, its content or the key is missing.
    static int64_t FindTransactionUID(DataFolder& folder, std::string_view transactionID);

private:
    std::shared_ptr<DataFolder> folder_;
};

}  // namespace mw
