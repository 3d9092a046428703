#include "server/PlayerFactory.h"

#include <array>
#include <utility>

#include "server/HoundCare.h"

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
    // Enough to feed and play with the first hound at once (Balance Kibble, Bone, a Dog Lead)
    // and to craft its first two pieces (Crafting Materials).
    constexpr std::array<std::pair<int32_t, int64_t>, 4> kStarterItems = {
        {{2, 3}, {4, 2}, {7, HoundCare::kToyUses}, {14, 20}}};
    for (const auto& [itemId, quantity] : kStarterItems) {
        tx.InsertItem({0, player.uid, itemId, quantity});
    }
    return player;
}

}  // namespace mw::server
