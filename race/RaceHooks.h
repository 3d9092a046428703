#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mw {

class ItemData;
class RunnerData;

// What the race model needs from its host (client or server) without knowing it: logging, the
// message box, the server clock and a few facts about the signed-in player. The default writes
// log lines and messages to stderr and knows no player; the client installs its own at start.
class RaceHooks {
public:
    virtual ~RaceHooks() = default;

    virtual void Log(const std::string& text);
    virtual void LogWarning(const std::string& text);
    virtual void LogError(const std::string& text);
    // A message box with one "OK" button.
    virtual void ShowMessage(const std::string& header, const std::string& body);

    // Current time on the server's clock, seconds since 1970.
    virtual int64_t GetSyncTime() const;
    // Id of the signed-in player, 0 when nobody is signed in.
    virtual int64_t GetPlayerID() const;
    // Equipment pieces the signed-in player's hound wears.
    virtual std::vector<ItemData> GetItemsOnRunner(int64_t runnerID) const;
    // The signed-in player's hounds that are out racing (state 1, enteredIn above 0).
    virtual std::vector<std::shared_ptr<RunnerData>> GetRacingRunners() const;
    // Display name of a market breeder number; empty for numbers without a breeder.
    virtual std::string GetBreederName(int32_t breeder) const;

    // The hooks in force. Process-wide by design: the race model has no other way to reach
    // its host; set once at start, before any race is generated.
    static RaceHooks& Get();
    // The installed hooks, to restore them after a temporary replacement.
    static std::shared_ptr<RaceHooks> Installed();
    // Installs hooks; nullptr restores the defaults.
    static void Install(std::shared_ptr<RaceHooks> hooks);
};

}  // namespace mw
