#include "server/PlayerFactory.h"

#include "server/RankTable.h"
#include "server/ServerSettings.h"

namespace mw::server {

PlayerRecord PlayerFactory::Create(StorageTransaction& tx, const ServerSettings& settings,
                                   int64_t now, const std::string& name, bool guest) {
    PlayerRecord player;
    player.guest = guest ? 1 : 0;
    player.cash = settings.startingCash;
    player.tokens = settings.startingTokens;
    player.rank = RankTable::RankFor(player.cash, 1);
    player.nextBonus = now;  // the first wheel spin is free at once
    player.name = name;
    player.uid = tx.InsertPlayer(player, now);
    if (name.empty()) {
        const std::string base = (guest ? "Guest" : "Player") + std::to_string(player.uid);
        player.name = base;
        for (int suffix = 2; tx.FindPlayerByName(player.name); ++suffix) {
            player.name = base + "-" + std::to_string(suffix);
        }
        tx.UpdatePlayer(player);
    }
    return player;
}

}  // namespace mw::server
