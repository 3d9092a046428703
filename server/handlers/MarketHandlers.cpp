/*
 * Shows a player the hounds on offer in the current period and sells them. GetMarket draws the
 * offers, leaves out those already bought and stores what it showed; BuyMarketRunner takes an
 * index into that stored list, so the list must have been fetched in the same period before a
 * purchase can go through. Both work on one MarketListRecord per player, holding the period, the
 * served offers and the breeders already bought from. A purchase adds the runner, takes the cash
 * and marks the breeder through the same request transaction.
 */
#include "server/handlers/MarketHandlers.h"

#include <algorithm>

#include "server/ActivityText.h"
#include "server/MarketDraw.h"
#include "server/handlers/HoundAccess.h"

namespace mw::server {

namespace {

// What a bought hound starts with: a maiden of one day, fresh, a little hungry and ready to
// play, so the new owner can feed and play with it at once.
constexpr int32_t kBoughtAge = 1;
constexpr int32_t kMaidenGrade = 6;
constexpr int32_t kBoughtHealth = 70;
constexpr int32_t kBoughtHappiness = 60;

void Refuse(RequestContext& ctx, const std::string& message) {
    ctx.reply.AddMessage(message, "Market");
}

bool Contains(const JSONObject& list, int64_t value) {
    return std::any_of(list.begin(), list.end(),
                       [value](const JSONObject& v) { return json::AsInt64(v) == value; });
}

// The offers of the period not yet bought; the list served is kept so that a choice buys exactly
// the hound and price that were shown.
void GetMarket(RequestContext& ctx) {
    const int64_t uid = ctx.player->uid;
    const int64_t period = MarketDraw::PeriodOf(ctx.now);
    MarketListRecord list;
    list.period = period;
    // Purchases carry over only within the same period; in a new one the stored list is ignored
    // and every breeder can sell again.
    if (const auto stored = ctx.tx.FindMarketList(uid); stored && stored->period == period) {
        list.bought = stored->bought;
    }
    const JSONObject bought = json::Parse(list.bought);
    JSONObject served = JSONObject::array();
    JSONObject shown = JSONObject::array();
    for (const MarketOffer& offer : MarketDraw::Draw(uid, period)) {
        // Offers are told apart by breeder, so a breeder sells a player one hound per period.
        if (bought.is_array() && Contains(bought, offer.breeder)) {
            continue;
        }
        // Both lists grow together, so a position in the reply is the index in the stored list.
        // Once the second of five offers is bought, the next fetch moves the third to index 1.
        served.push_back(offer.Stored());
        shown.push_back(offer.Shown());
    }
    list.served = json::Dump(served);
    // Written on every fetch, which is why getMarket.php needs a Write transaction.
    ctx.tx.SetMarketList(uid, list);
    ctx.reply["market_refresh"] = MarketDraw::PeriodEnd(period);
    ctx.reply["mr"] = std::move(shown);
}

// Only fills in the record; the caller inserts it and gets its id.
RunnerRecord BoughtHound(const MarketOffer& offer, int64_t uid, int32_t position,
                         const HoundLife& life, int64_t now) {
    RunnerRecord r;
    r.uid = uid;
    r.position = position;
    r.name = offer.name;
    JSONObject attrs = {{"gender", offer.gender},
                        {"color1", offer.colors[0]},
                        {"color2", offer.colors[1]},
                        {"color3", offer.colors[2]},
                        {"weight", offer.weight},
                        {"strength", offer.strength},
                        {"endurance", offer.endurance},
                        {"focus", offer.focus},
                        {"reflexes", offer.reflexes},
                        {"recovery", offer.recovery},
                        {"trainability", offer.trainability},
                        {"grade", kMaidenGrade},
                        {"breeder", offer.breeder},
                        {"races", 0},
                        {"wins", 0},
                        {"places", 0},
                        {"shows", 0},
                        {"prizemoney", 0},
                        {"history", ""}};
    r.attrs = json::Dump(attrs);
    // Age 1 is also the least that RaceEligibility accepts, so a bought hound passes its age check
    // at once.
    r.bornAt = life.BirthForAge(kBoughtAge, now);
    r.health = kBoughtHealth;
    r.healthSince = now;
    r.happiness = kBoughtHappiness;
    r.happinessSince = now;
    r.fatigue = HoundLife::kMaxValue;
    r.fatigueAt = now;
    r.hungry = now;
    r.playtime = now;
    r.training = now;
    return r;
}

// `choice`: the index of an offer in the list served last.
void BuyMarketRunner(RequestContext& ctx) {
    PlayerRecord player = *ctx.player;
    const auto choice = ctx.params.GetInt64("choice");
    const auto list = ctx.tx.FindMarketList(player.uid);
    // With no stored list this is an empty array, so every choice fails the range check below and
    // the later uses of list are not reached.
    const JSONObject served = list ? json::Parse(list->served) : JSONObject::array();
    if (!choice || !served.is_array() || *choice < 0 ||
        *choice >= static_cast<int64_t>(served.size())) {
        Refuse(ctx, "That hound is not on the market list.");
        return;
    }
    // An index into an earlier period's list is still in range, so the period needs its own check.
    if (list->period != MarketDraw::PeriodOf(ctx.now)) {
        Refuse(ctx,
               "The breeders have brought new hounds since you looked. Please have another "
               "look.");
        return;
    }
    // Price and traits come from the stored offer; the client sends nothing but the index.
    const MarketOffer offer = MarketOffer::FromStored(served[static_cast<size_t>(*choice)]);
    JSONObject bought = json::Parse(list->bought);
    if (!bought.is_array()) {
        bought = JSONObject::array();
    }
    // A purchase leaves the served list as it was, so the same index can be sent again; this check
    // stops a second sale.
    if (Contains(bought, offer.breeder)) {
        Refuse(ctx, offer.name + " has already been bought.");
        return;
    }
    // Every hound takes a kennel, puppies still to be born included.
    if (ctx.tx.RunnerCount(player.uid, false) >= ctx.tx.KennelCount(player.uid)) {
        Refuse(ctx, "You need a free kennel for a new hound.");
        return;
    }
    if (player.cash < offer.cost) {
        Refuse(ctx, "You need <sprite=0>" + ActivityText::Money(offer.cost) + " to buy " +
                        offer.name + ".");
        return;
    }
    // The position is the number of hounds ever owned, counted before the insert: a player who has
    // had three gets position 3 for the new one.
    const RunnerRecord hound = BoughtHound(offer, player.uid, ctx.tx.RunnerCount(player.uid, true),
                                           HoundAccess::Life(ctx), ctx.now);
    const int64_t id = ctx.tx.InsertRunner(hound);
    player.cash -= offer.cost;
    ctx.tx.UpdatePlayer(player);
    bought.push_back(offer.breeder);
    // The served list is written back unchanged, so the indexes the player already has stay right
    // for another purchase.
    ctx.tx.SetMarketList(player.uid, {list->period, list->served, json::Dump(bought)});
    ctx.reply["success"] = id;
}

}  // namespace

void RegisterMarketHandlers(Router& router) {
    router.Add(ScriptBase::App, "getMarket.php", {GetMarket, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "buyMarketRunner.php",
               {BuyMarketRunner, true, TransactionMode::Write});
}

}  // namespace mw::server
