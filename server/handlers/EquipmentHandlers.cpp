#include "server/handlers/EquipmentHandlers.h"

#include <array>
#include <string>

#include "race/ItemData.h"
#include "server/ActivityText.h"
#include "server/CraftingOdds.h"
#include "server/HoundCare.h"
#include "server/StorageError.h"
#include "server/handlers/HoundAccess.h"

namespace mw::server {

namespace {

constexpr int32_t kCraftingMaterials = 14;
constexpr int64_t kCraftCost = 10;
// Pieces of this rarity and above earn a line in the chat.
constexpr int32_t kAnnouncedRarity = 3;
// A piece stays where it was put for this long after being equipped.
constexpr int64_t kEquipLock = 3600;
constexpr int32_t kMostStorage = 50;
constexpr int32_t kStorageTokenPrice = 5;
// The weight classes a requirement can name: light below 28 kg, heavy above 32 kg.
constexpr int64_t kLightBelow = 28;
constexpr int64_t kHeavyAbove = 32;

void Refuse(RequestContext& ctx, const std::string& message) {
    ctx.reply.AddMessage(message, "Equipment");
}

// A write that found its row changed since the checks: the transaction must not commit.
[[noreturn]] void Conflict(const char* what) {
    throw StorageError(std::string("equipment changed during the request: ") + what);
}

ItemData PieceOf(const EquipmentRecord& piece) {
    ItemData item = ItemData::EquipmentPiece(static_cast<int32_t>(piece.seed), piece.slot);
    if (item.GetItemProcName().empty()) {
        item.itemName = "This equipment";
    }
    return item;
}

std::string MinutesUntil(int64_t seconds) {
    const int64_t minutes = std::max<int64_t>(1, (seconds + 59) / 60);
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

// Refuses (true) a piece equipped less than an hour ago; `subject` starts the message.
bool RefuseLocked(RequestContext& ctx, const EquipmentRecord& piece, const std::string& subject) {
    const int64_t movable = piece.lastEquip + kEquipLock;
    if (ctx.now >= movable) {
        return false;
    }
    Refuse(ctx, subject + " can be moved again in " + MinutesUntil(movable - ctx.now) + ".");
    return true;
}

// The player's piece named by `id`; refuses a missing, non-numeric or another player's id.
std::optional<EquipmentRecord> LoadOwnPiece(RequestContext& ctx) {
    const auto id = ctx.params.GetInt64("id");
    auto piece = id ? ctx.tx.FindEquipment(*id) : std::nullopt;
    if (!piece || piece->uid != ctx.player->uid) {
        Refuse(ctx, "That equipment could not be found in your storage.");
        return std::nullopt;
    }
    return piece;
}

// What a piece's requirement (1 to 5) asks of the hound; empty when the hound meets it.
std::string UnmetRequirement(int32_t req, const LoadedHound& hound) {
    const int32_t gender = json::GetInt(hound.attrs, "gender", 1);
    const int64_t weight = json::GetInt64(hound.attrs, "weight", HoundCare::kDefaultWeight);
    switch (req) {
        case 1:
            return gender == 1 ? "" : "a male hound";
        case 2:
            return gender == 2 ? "" : "a female hound";
        case 3:
            return weight < kLightBelow ? "" : "a light hound (under 28 kg)";
        case 4:
            return weight >= kLightBelow && weight <= kHeavyAbove
                       ? ""
                       : "a middleweight hound (28 to 32 kg)";
        case 5:
            return weight > kHeavyAbove ? "" : "a heavy hound (over 32 kg)";
        default:
            return "";
    }
}

// `slot` 1 blanket, 2 goggles, 3 collar: ten Crafting Materials become a new piece in storage.
void CraftItem(RequestContext& ctx, RandomSource& random) {
    const int64_t uid = ctx.player->uid;
    const auto slot = ctx.params.GetInt64("slot");
    if (!slot || *slot < 1 || *slot > 3) {
        Refuse(ctx, "Choose a blanket, goggles or a collar to craft.");
        return;
    }
    const int32_t storage = ctx.tx.StorageSize(uid);
    if (static_cast<int64_t>(ctx.tx.EquipmentOf(uid).size()) >= storage) {
        Refuse(ctx,
               "Your equipment storage is full. Recycle a piece or expand your storage first.");
        return;
    }
    // The client counts its first stack of materials down, so that stack pays.
    std::optional<ItemRecord> materials;
    for (const ItemRecord& item : ctx.tx.ItemsOf(uid)) {
        if (item.itemId == kCraftingMaterials) {
            materials = item;
            break;
        }
    }
    if (!materials || materials->quantity < kCraftCost) {
        Refuse(ctx, "You need 10 Crafting Materials to craft a piece of equipment.");
        return;
    }
    if (!ctx.tx.SpendItem(materials->id, kCraftCost)) {
        Conflict("materials");
    }
    const CraftedSeed drawn = CraftingOdds::Draw(random);
    const int32_t s = drawn.Full();
    const int32_t pieceSlot = static_cast<int32_t>(*slot);
    const int64_t id = ctx.tx.InsertEquipment({0, uid, s, pieceSlot, 0, 0});
    if (drawn.rarity >= kAnnouncedRarity) {
        ctx.tx.InsertCrafting({0, uid, id, s, pieceSlot, ctx.now});
    }
    ctx.reply["success"] = 1;
    ctx.reply["ie"] = id;
    ctx.reply["s"] = s;
    ctx.reply["slot"] = pieceSlot;
}

// `id` a piece, `runner` one of the player's hounds (the piece goes into its slot, a piece worn
// there goes back to storage) or 0 (the worn piece goes back to storage).
void EquipRunner(RequestContext& ctx) {
    const auto piece = LoadOwnPiece(ctx);
    if (!piece) {
        return;
    }
    const ItemData item = PieceOf(*piece);
    if (ctx.params.GetInt64("runner") == 0) {
        if (piece->runnerId == 0) {
            Refuse(ctx, item.itemName + " is already in your storage.");
            return;
        }
        if (RefuseLocked(ctx, *piece, item.itemName)) {
            return;
        }
        if (!ctx.tx.MoveEquipment(piece->id, piece->runnerId, 0, piece->lastEquip)) {
            Conflict("take off");
        }
        ctx.reply["success"] = 1;
        ctx.reply["id"] = piece->id;
        ctx.reply["rid"] = 0;
        return;
    }
    if (piece->runnerId != 0) {
        Refuse(ctx, item.itemName + " is worn already. Take it off first.");
        return;
    }
    auto hound = HoundAccess::LoadOwn(ctx, "runner");
    if (!hound || HoundAccess::RefuseUnborn(ctx, *hound)) {
        return;
    }
    if (RefuseLocked(ctx, *piece, item.itemName)) {
        return;
    }
    const std::string unmet = UnmetRequirement(item.req, *hound);
    if (!unmet.empty()) {
        Refuse(ctx, item.itemName + " can only be worn by " + unmet + ".");
        return;
    }
    std::optional<EquipmentRecord> swapped;
    for (const EquipmentRecord& worn : hound->worn) {
        if (worn.slot == piece->slot) {
            swapped = worn;
        }
    }
    if (swapped && RefuseLocked(ctx, *swapped, "The " + PieceOf(*swapped).itemName + " it wears")) {
        return;
    }
    if (swapped) {
        if (!ctx.tx.MoveEquipment(swapped->id, hound->record.id, 0, swapped->lastEquip)) {
            Conflict("swap");
        }
        ctx.reply["itemSwap"] = swapped->id;
    }
    if (!ctx.tx.MoveEquipment(piece->id, 0, hound->record.id, ctx.now)) {
        Conflict("equip");
    }
    ctx.reply["success"] = 1;
    ctx.reply["id"] = piece->id;
    ctx.reply["rid"] = hound->record.id;
    ctx.reply["last"] = ctx.now;
}

// `id` a piece in storage: recycled into as many Crafting Materials as its rarity.
void DestroyItem(RequestContext& ctx) {
    const auto piece = LoadOwnPiece(ctx);
    if (!piece) {
        return;
    }
    if (piece->runnerId != 0) {
        Refuse(ctx, "You cannot recycle equipped items.");
        return;
    }
    if (!ctx.tx.DeleteStoredEquipment(piece->id, piece->uid)) {
        Conflict("recycle");
    }
    const int32_t gained = static_cast<int32_t>(piece->seed / CraftingOdds::kSeedRange);
    if (gained > 0) {
        ctx.tx.AddToItemStack(piece->uid, kCraftingMaterials, gained);
    }
    ctx.reply["success"] = gained;
}

// One more storage cell: for cash by the price table while it lasts, or `tokens=1` for tokens.
void BuyStorage(RequestContext& ctx) {
    PlayerRecord player = *ctx.player;
    const std::optional<int64_t> tokens =
        ctx.params.Has("tokens") ? ctx.params.GetInt64("tokens") : std::optional<int64_t>(0);
    if (!tokens || (*tokens != 0 && *tokens != 1)) {
        ctx.reply.AddMessage("Pay for storage with cash or with tokens.", "Storage");
        return;
    }
    const int32_t size = ctx.tx.StorageSize(player.uid);
    const auto& prices = ItemData::storageCosts;
    std::string refusal;
    if (size >= kMostStorage) {
        refusal = "Your equipment storage cannot grow beyond 50.";
    } else if (*tokens == 1) {
        if (player.tokens < kStorageTokenPrice) {
            refusal = "You need 5 <sprite=1> to expand your storage.";
        }
        player.tokens -= kStorageTokenPrice;
    } else if (static_cast<size_t>(size) >= prices.size()) {
        refusal = "Storage this large can only be expanded with tokens.";
    } else {
        const int64_t price = prices[static_cast<size_t>(size)];
        if (player.cash < price) {
            refusal =
                "You need <sprite=0>" + ActivityText::Money(price) + " to expand your storage.";
        }
        player.cash -= price;
    }
    if (!refusal.empty()) {
        ctx.reply.AddMessage(refusal, "Storage");
        return;
    }
    if (!ctx.tx.GrowStorage(player.uid, size)) {
        Conflict("storage");
    }
    ctx.tx.UpdatePlayer(player);
    ctx.reply["success"] = 1;
    ctx.reply["storage"] = size + 1;
}

}  // namespace

void RegisterEquipmentHandlers(Router& router, RandomSource& random) {
    router.Add(ScriptBase::App, "craftItem.php",
               {[&random](RequestContext& ctx) { CraftItem(ctx, random); }});
    router.Add(ScriptBase::App, "runnerEquip.php", {EquipRunner});
    router.Add(ScriptBase::App, "destroyItem.php", {DestroyItem});
    router.Add(ScriptBase::App, "buyStorage.php", {BuyStorage});
}

}  // namespace mw::server
