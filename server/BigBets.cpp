/*
 * Writes the largest bets of a race as one text for the client, a heading and then a line per bet
 * with player, total and selection; a race without bets gets a fixed sentence instead.
 */
#include "server/BigBets.h"

#include "server/ActivityText.h"
#include "server/BetBook.h"

namespace mw::server {

std::string BigBets::Text(StorageTransaction& tx, int64_t raceId) {
    const auto bets = tx.LargestBets(raceId, kShown);
    if (bets.empty()) {
        return "No big bets on this race";
    }
    std::string text = "BIG BETS";
    for (const auto& [bet, name] : bets) {
        std::string selection;
        for (size_t g = 0; g < bet.groups.size(); ++g) {
            for (size_t i = 0; i < bet.groups[g].size(); ++i) {
                // Groups {1,2} and {3} come out as "1,2-3".
                selection += (i > 0 ? "," : (g > 0 ? "-" : "")) + std::to_string(bet.groups[g][i]);
            }
        }
        text += "\\n" + ActivityText::SafeName(name) + " <sprite=0>" +
                ActivityText::Money(bet.total) + " " + BetBook::TypeName(bet.type) + " " +
                selection;
    }
    return text;
}

}  // namespace mw::server
