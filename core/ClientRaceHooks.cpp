/*
 * Passes the race model's calls on to the client's log, message box, clock and player. The player
 * is looked up on every call and may be null, before the game manager has made one or after it is
 * gone; the answers are then 0 or an empty list.
 */
#include "core/ClientRaceHooks.h"

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "race/ItemData.h"
#include "race/RunnerData.h"

namespace mw {

namespace {
const Player* SignedInPlayer() {
    return GameManager::ThePlayer();
}
}  // namespace

void ClientRaceHooks::Log(const std::string& text) {
    Utils::Log(text);
}

void ClientRaceHooks::LogWarning(const std::string& text) {
    Utils::LogWarning(text);
}

void ClientRaceHooks::LogError(const std::string& text) {
    Utils::LogError(text);
}

void ClientRaceHooks::ShowMessage(const std::string& header, const std::string& body) {
    // AddMessage takes the body before the header, the reverse of this hook. The empty second
    // label leaves a single OK button.
    GameMessage::AddMessage(body, header, "", "OK", nullptr, "", nullptr);
}

int64_t ClientRaceHooks::GetSyncTime() const {
    return Utils::GetSyncTime();
}

int64_t ClientRaceHooks::GetPlayerID() const {
    const Player* player = SignedInPlayer();
    return player ? player->uid : 0;
}

std::vector<ItemData> ClientRaceHooks::GetItemsOnRunner(int64_t runnerID) const {
    const Player* player = SignedInPlayer();
    return player ? player->GetItemsOnRunner(runnerID) : std::vector<ItemData>{};
}

std::vector<std::shared_ptr<RunnerData>> ClientRaceHooks::GetRacingRunners() const {
    const Player* player = SignedInPlayer();
    return player ? player->GetRacingRunners() : std::vector<std::shared_ptr<RunnerData>>{};
}

}  // namespace mw
