#include "server/handlers/KennelHandlers.h"

namespace mw::server {

namespace {

// The hound object the client reads: the stored attributes, then the columns and the owner,
// with the keys the client reads without a presence test always there.
JSONObject HoundJSON(const RunnerRecord& runner, const PlayerRecord& owner) {
    JSONObject j = json::Parse(runner.attrs);
    if (!j.is_object()) {
        j = JSONObject::object();
    }
    j["id"] = runner.id;
    j["name"] = runner.name;
    j["state"] = runner.state;
    j["enteredIn"] = runner.enteredIn;
    j["ownerID"] = owner.uid;
    j["owner"] = owner.name;
    for (const char* key : {"gender", "age"}) {
        if (!j.contains(key)) {
            j[key] = 1;
        }
    }
    for (const char* key : {"color1", "color2", "color3"}) {
        if (!j.contains(key)) {
            j[key] = 0;
        }
    }
    return j;
}

void GetKennels(RequestContext& ctx) {
    const PlayerRecord& player = *ctx.player;
    JSONObject dogs = JSONObject::array();
    for (const RunnerRecord& runner : ctx.tx.RunnersOf(player.uid)) {
        dogs.push_back(HoundJSON(runner, player));
    }
    JSONObject items = JSONObject::array();
    for (const ItemRecord& item : ctx.tx.ItemsOf(player.uid)) {
        items.push_back({{"i", item.itemId}, {"q", item.quantity}, {"iu", item.id}});
    }
    JSONObject equipment = JSONObject::array();
    for (const EquipmentRecord& piece : ctx.tx.EquipmentOf(player.uid)) {
        equipment.push_back({{"ie", piece.id},
                             {"s", piece.seed},
                             {"slot", piece.slot},
                             {"rid", piece.runnerId},
                             {"last", piece.lastEquip}});
    }
    ctx.reply["kennels"] = ctx.tx.KennelCount(player.uid);
    ctx.reply["storage"] = ctx.tx.StorageSize(player.uid);
    // A player without hounds has not started yet: the client begins its tutorial (once).
    if (dogs.empty()) {
        ctx.reply["tutorial"] = 1;
    }
    ctx.reply["dogs"] = std::move(dogs);
    ctx.reply["items"] = std::move(items);
    ctx.reply["equipment"] = std::move(equipment);
}

}  // namespace

void RegisterKennelHandlers(Router& router) {
    router.Add(ScriptBase::App, "getKennels.php", {GetKennels, true, TransactionMode::Read});
}

}  // namespace mw::server
