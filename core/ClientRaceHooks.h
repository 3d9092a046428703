#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "race/RaceHooks.h"

namespace mw {

// What the race model asks of the client: its log, its message box, the server clock and the
// signed-in player's hounds and equipment (through `GameManager::instance`).
class ClientRaceHooks : public RaceHooks {
public:
    void Log(const std::string& text) override;
    void LogWarning(const std::string& text) override;
    void LogError(const std::string& text) override;
    void ShowMessage(const std::string& header, const std::string& body) override;

    int64_t GetSyncTime() const override;
    int64_t GetPlayerID() const override;
    std::vector<ItemData> GetItemsOnRunner(int64_t runnerID) const override;
    std::vector<std::shared_ptr<RunnerData>> GetRacingRunners() const override;
};

}  // namespace mw
