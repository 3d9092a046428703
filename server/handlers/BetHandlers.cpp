#include "server/handlers/BetHandlers.h"

#include <limits>
#include <stdexcept>

#include "server/ActivityText.h"
#include "server/BetBook.h"
#include "server/RaceProgramme.h"
#include "server/RankTable.h"

namespace mw::server {

namespace {

// A payout this large, or this many times the stake, goes into the activity feed.
constexpr int64_t kBigWin = 100'000;
constexpr int64_t kBigWinMultiple = 10;
// The client holds a stake per combination in 32 bits.
constexpr int64_t kMaxStake = std::numeric_limits<int32_t>::max();

void Refuse(RequestContext& ctx, const std::string& message) {
    ctx.reply.AddMessage(message, "Bet");
}

// One group as sent: box numbers joined by ",", nothing else.
std::optional<std::vector<int32_t>> ParseGroup(const std::string& text) {
    std::vector<int32_t> boxes;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string part = text.substr(start, end - start);
        int64_t box = 0;
        if (part.empty() || part.size() > 2 ||
            part.find_first_not_of("0123456789") != std::string::npos ||
            !json::ParseInt64(part, box)) {
            return std::nullopt;
        }
        boxes.push_back(static_cast<int32_t>(box));
        start = end + 1;
    }
    return boxes;
}

std::string SelectionText(const std::vector<std::vector<int32_t>>& groups) {
    std::string out;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t i = 0; i < groups[g].size(); ++i) {
            out += (i > 0 ? "," : (g > 0 ? "-" : "")) + std::to_string(groups[g][i]);
        }
    }
    return out;
}

// `r` race, `bt` type, `s1` to `s3` groups, `a` stake per combination. Every check runs before
// anything is written; an accepted bet takes its total stake from the cash in the same
// transaction that stores it, and write transactions run one at a time, so two bets can never
// spend the same cash.
void MakeBet(RequestContext& ctx) {
    if (!ctx.programme) {
        throw std::logic_error("race programme missing");
    }
    PlayerRecord player = *ctx.player;
    const auto raceId = ctx.params.GetInt64("r");
    const auto type = ctx.params.GetInt64("bt");
    const auto amount = ctx.params.GetInt64("a");
    if (!raceId || !type || !amount) {
        Refuse(ctx, "The bet could not be read. Please try again.");
        return;
    }
    const int32_t betType =
        *type >= kBetWin && *type <= kBetTrifecta ? static_cast<int32_t>(*type) : 0;
    if (betType == 0) {
        Refuse(ctx, "That type of bet is not known.");
        return;
    }
    std::vector<std::vector<int32_t>> groups;
    for (const char* key : {"s1", "s2", "s3"}) {
        if (!ctx.params.Has(key)) {
            break;
        }
        const auto group = ParseGroup(ctx.params.Get(key));
        if (!group) {
            Refuse(ctx, "The selection of the bet could not be read.");
            return;
        }
        groups.push_back(*group);
    }
    if (ctx.params.Has("s" + std::to_string(groups.size() + 2))) {
        Refuse(ctx, "The selection of the bet could not be read.");
        return;
    }
    if (const auto problem = BetBook::CheckSelection(betType, groups)) {
        Refuse(ctx, *problem);
        return;
    }
    if (*amount <= 0 || *amount > kMaxStake) {
        Refuse(ctx, "The stake must be a whole amount above 0.");
        return;
    }
    const auto race = ctx.tx.FindRace(*raceId);
    if (!race) {
        Refuse(ctx, "That race could not be found.");
        return;
    }
    // Bets close when the result seed is published: after that the outcome can be known.
    const int32_t status = ctx.programme->StatusAt(*race, ctx.now);
    if (status == kRaceOpen) {
        Refuse(ctx, "This race is not taking bets yet.");
        return;
    }
    // The stored outcome is read in this transaction: a request that waited for the write lock
    // past the start can never add a bet to a race already settled.
    if (status != kRaceBetting || ctx.programme->ResultSeedPublished(*race, ctx.now) ||
        !race->outcome.empty()) {
        Refuse(ctx, "Betting has closed for this race.");
        return;
    }
    const int64_t combinations = BetBook::Combinations(betType, groups);
    if (*amount > player.cash / combinations) {
        Refuse(ctx, "You do not have enough <sprite=0> for this bet.");
        return;
    }
    const int64_t total = *amount * combinations;
    const int64_t limit = RankTable::BetLimit(player.rank);
    const int64_t outstanding = ctx.tx.OutstandingStakes(player.uid);
    if (outstanding + total > limit) {
        Refuse(ctx, "You can only have <sprite=0>" + ActivityText::Money(limit) +
                        " in outstanding bets.\n\nYou have <sprite=0>" +
                        ActivityText::Money(limit - outstanding) + " left to bet.");
        return;
    }
    BetRecord bet;
    bet.uid = player.uid;
    bet.raceId = race->id;
    bet.type = betType;
    bet.groups = groups;
    bet.amount = *amount;
    bet.combinations = combinations;
    bet.total = total;
    bet.placedAt = ctx.now;
    bet.id = ctx.tx.InsertBet(bet);
    player.cash -= total;
    ctx.tx.UpdatePlayer(player);
    ctx.reply.AddMessage(BetBook::TypeName(betType) + " " + SelectionText(groups) + " on Race #" +
                             std::to_string(race->id % 1000) + " for <sprite=0>" +
                             ActivityText::Money(total) + ". Good luck!",
                         "Bet Placed");
    ctx.reply["success"] = bet.id;
    ctx.reply["cash"] = std::to_string(player.cash);
}

// `betID`: pays a settled bet once. A second call reports the same payout and credits nothing;
// a lost bet answers payout 0. The reply leaves `cash` out because the slip adds the payout to
// the shown balance itself.
void GetBetWin(RequestContext& ctx) {
    if (!ctx.programme) {
        throw std::logic_error("race programme missing");
    }
    PlayerRecord player = *ctx.player;
    const auto id = ctx.params.GetInt64("betID");
    auto bet = id ? ctx.tx.FindBet(*id) : std::nullopt;
    // Another player's bet is answered as if it did not exist.
    if (!bet || bet->uid != player.uid) {
        Refuse(ctx, "That bet slip could not be found.");
        return;
    }
    const auto race = ctx.tx.FindRace(bet->raceId);
    if (!race || !bet->settled || ctx.programme->StatusAt(*race, ctx.now) != kRaceFinished) {
        Refuse(ctx, "Race not paying yet");
        return;
    }
    ctx.reply.LeaveOutCash();
    ctx.reply["payout"] = bet->payout;
    ctx.reply["success"] = bet->id;
    if (bet->claimed) {
        return;
    }
    bet->claimed = true;
    ctx.tx.UpdateBet(*bet);
    if (bet->payout <= 0) {
        return;
    }
    player.cash += bet->payout;
    const int32_t rank = RankTable::RankFor(player.cash, player.rank);
    if (rank > player.rank) {
        ctx.reply["rankup"] = 1;
    }
    player.rank = rank;
    ctx.tx.UpdatePlayer(player);
    if (bet->payout >= kBigWin || bet->payout >= kBigWinMultiple * bet->total) {
        ctx.tx.InsertActivity(ctx.now, ActivityText::PlayerLink(player.uid, player.name) +
                                           " won <sprite=0>" + ActivityText::Money(bet->payout) +
                                           " on " + ActivityText::RaceLink(race->id));
    }
}

}  // namespace

void RegisterBetHandlers(Router& router) {
    router.Add(ScriptBase::App, "makeBet.php", {MakeBet, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "getBetWin.php", {GetBetWin, true, TransactionMode::Write});
}

}  // namespace mw::server
