/*
 * Charges a token to recolour and optionally rename a player's own hound, checking the colours,
 * the name and the token balance before the first write, so that a refused request costs nothing
 * and player and hound are saved in one write transaction.
 */
#include "server/handlers/DesignerHandlers.h"

#include <array>

#include "server/AccountRules.h"
#include "server/HoundNames.h"
#include "server/handlers/HoundAccess.h"

namespace mw::server {

namespace {

constexpr int32_t kRenameTokens = 1;
constexpr int64_t kMaxColor = 0xFFFFFF;

void Refuse(RequestContext& ctx, const std::string& message) {
    ctx.reply.AddMessage(message, "Rename");
}

// `runner`, `col1` to `col3` (0xRRGGBB as decimals), form field `name`: for one token the hound
// takes the colours and, unless the name is empty, the name.
void RenameRunner(RequestContext& ctx) {
    auto hound = HoundAccess::LoadOwn(ctx, "runner");
    if (!hound) {
        return;
    }
    // All three colours are required, each from 0 to 16777215: col1=16711680 (0xFF0000) passes,
    // 16777216 is refused.
    std::array<int64_t, 3> colors{};
    for (size_t i = 0; i < colors.size(); ++i) {
        const auto color = ctx.params.GetInt64("col" + std::to_string(i + 1));
        if (!color || *color < 0 || *color > kMaxColor) {
            Refuse(ctx, "That colour could not be used.");
            return;
        }
        colors[i] = *color;
    }
    // Trimming comes before the empty test, so a name of nothing but spaces skips the name check
    // and leaves the old name, while the colours still change and the token is still spent.
    const std::string name = AccountRules::Trim(ctx.params.Get("name"));
    if (!name.empty()) {
        if (const auto problem = HoundNames::Check(name)) {
            Refuse(ctx, *problem);
            return;
        }
    }
    PlayerRecord player = *ctx.player;
    if (player.tokens < kRenameTokens) {
        Refuse(ctx, "You need <sprite=1>1 to rename your hound.");
        return;
    }
    player.tokens -= kRenameTokens;
    ctx.tx.UpdatePlayer(player);
    if (!name.empty()) {
        hound->record.name = name;
    }
    hound->attrs["color1"] = colors[0];
    hound->attrs["color2"] = colors[1];
    hound->attrs["color3"] = colors[2];
    HoundAccess::Save(ctx.tx, *hound);
    ctx.reply["success"] = 1;
}

}  // namespace

void RegisterDesignerHandlers(Router& router) {
    router.Add(ScriptBase::App, "runnerName.php", {RenameRunner, true, TransactionMode::Write});
}

}  // namespace mw::server
