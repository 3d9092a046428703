#include "server/handlers/KennelHandlers.h"

#include <array>
#include <unordered_map>

#include "server/ActivityText.h"
#include "server/handlers/HoundAccess.h"

namespace mw::server {

namespace {

constexpr int32_t kMostKennels = 5;
// The price of the next kennel by the number owned: the third, fourth and fifth.
constexpr std::array<int64_t, kMostKennels> kKennelPrices = {0, 0, 5'000, 20'000, 60'000};
// A confirm buys at the quoted price within this time of the quote.
constexpr int64_t kQuoteLifetime = 10 * 60;

void GetKennels(RequestContext& ctx) {
    const PlayerRecord& player = *ctx.player;
    const HoundLife life = HoundAccess::Life(ctx);
    const std::vector<EquipmentRecord> pieces = ctx.tx.EquipmentOf(player.uid);
    std::unordered_map<int64_t, std::vector<EquipmentRecord>> worn;
    JSONObject equipment = JSONObject::array();
    for (const EquipmentRecord& piece : pieces) {
        if (piece.runnerId != 0) {
            worn[piece.runnerId].push_back(piece);
        }
        equipment.push_back({{"ie", piece.id},
                             {"s", piece.seed},
                             {"slot", piece.slot},
                             {"rid", piece.runnerId},
                             {"last", piece.lastEquip}});
    }
    JSONObject dogs = JSONObject::array();
    for (const RunnerRecord& runner : ctx.tx.RunnersOf(player.uid)) {
        const JSONObject attrs = HoundJSON::Attributes(runner);
        const auto it = worn.find(runner.id);
        const HoundBonuses bonuses =
            it == worn.end() ? HoundBonuses{} : HoundLife::BonusesOf(it->second);
        const HoundCondition now =
            life.At(runner, json::GetInt(attrs, "recovery"), bonuses, ctx.now);
        dogs.push_back(HoundJSON::Build(runner, attrs, player.name, now, HoundJSON::View::Owner));
    }
    JSONObject items = JSONObject::array();
    for (const ItemRecord& item : ctx.tx.ItemsOf(player.uid)) {
        items.push_back({{"i", item.itemId}, {"q", item.quantity}, {"iu", item.id}});
    }
    ctx.reply["kennels"] = ctx.tx.KennelCount(player.uid);
    ctx.reply["storage"] = ctx.tx.StorageSize(player.uid);
    // A player who has never had a hound has not started yet: the client begins its tutorial.
    if (dogs.empty() && ctx.tx.RunnerCount(player.uid, /*everOwned=*/true) == 0) {
        ctx.reply["tutorial"] = 1;
    }
    ctx.reply["dogs"] = std::move(dogs);
    ctx.reply["items"] = std::move(items);
    ctx.reply["equipment"] = std::move(equipment);
}

// Without `confirm=1`: the price of the next kennel ("quote"), remembered for ten minutes.
// With it: buys at the remembered price and spends the quote, so a confirm sent twice buys one
// kennel.
void BuyKennel(RequestContext& ctx) {
    PlayerRecord player = *ctx.player;
    const int32_t kennels = ctx.tx.KennelCount(player.uid);
    if (kennels >= kMostKennels) {
        HoundAccess::Refuse(ctx, "Your yard has room for no more than five kennels.");
        return;
    }
    const int64_t price = kKennelPrices[static_cast<size_t>(std::max(kennels, 0))];
    if (ctx.params.GetInt64("confirm") != 1) {
        if (player.cash < price) {
            HoundAccess::Refuse(
                ctx, "You need <sprite=0>" + ActivityText::Money(price) + " for another kennel.");
            return;
        }
        ctx.tx.SetKennelQuote(player.uid, {kennels, price, ctx.now});
        ctx.reply["quote"] = price;
        return;
    }
    const auto quote = ctx.tx.FindKennelQuote(player.uid);
    if (!quote || quote->kennels != kennels || ctx.now < quote->quotedAt ||
        ctx.now - quote->quotedAt > kQuoteLifetime) {
        HoundAccess::Refuse(ctx, "Please ask for the price of a new kennel first.");
        return;
    }
    if (player.cash < quote->price) {
        HoundAccess::Refuse(ctx, "You need <sprite=0>" + ActivityText::Money(quote->price) +
                                     " for another kennel.");
        return;
    }
    player.cash -= quote->price;
    ctx.tx.UpdatePlayer(player);
    ctx.tx.SetKennelCount(player.uid, kennels + 1);
    ctx.tx.DeleteKennelQuote(player.uid);
    ctx.reply["success"] = kennels + 1;
}

}  // namespace

void RegisterKennelHandlers(Router& router) {
    router.Add(ScriptBase::App, "getKennels.php", {GetKennels, true, TransactionMode::Read});
    router.Add(ScriptBase::App, "buyKennel.php", {BuyKennel, true, TransactionMode::Write});
}

}  // namespace mw::server
