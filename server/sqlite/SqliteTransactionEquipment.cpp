// The equipment operations of SqliteTransaction: guarded moves and deletions of pieces, material
// stacks, storage size and craftings.
#include "server/sqlite/SqliteTransaction.h"

namespace mw::server {

// Changes pieces, item stacks, storage and craftings, mostly with updates whose WHERE clause also
// states what the caller expects to find. Changes then tells whether the expectation held; a false
// result means no row was altered, either because it is missing or because its state differs. A
// runner_id of 0 marks a piece as stored rather than worn. Craftings are inserted first and later
// taken once each, in order of id.
std::optional<EquipmentRecord> SqliteTransaction::FindEquipment(int64_t id) {
    auto st = (*lease_)->Prepare(
        "SELECT id, uid, seed, slot, runner_id, last_equip FROM equipment WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) {
        return std::nullopt;
    }
    return EquipmentRecord{st.Int64(0), st.Int64(1), st.Int64(2), static_cast<int32_t>(st.Int64(3)),
                           st.Int64(4), st.Int64(5)};
}

// Succeeds only while the piece is still on fromRunner, so a move based on stale data changes
// nothing. Passing 0 as toRunner puts it in storage. The uid is not part of the guard, so the
// caller must settle ownership first.
bool SqliteTransaction::MoveEquipment(int64_t id, int64_t fromRunner, int64_t toRunner,
                                      int64_t lastEquip) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "UPDATE equipment SET runner_id = ?, last_equip = ? WHERE id = ? AND runner_id = ?");
    st.Bind(1, toRunner).Bind(2, lastEquip).Bind(3, id).Bind(4, fromRunner);
    st.Run();
    return (*lease_)->Changes() == 1;
}

// A piece that is worn or belongs to another player stays, and the result is false.
bool SqliteTransaction::DeleteStoredEquipment(int64_t id, int64_t uid) {
    RequireWrite();
    auto st =
        (*lease_)->Prepare("DELETE FROM equipment WHERE id = ? AND uid = ? AND runner_id = 0");
    st.Bind(1, id).Bind(2, uid);
    st.Run();
    return (*lease_)->Changes() == 1;
}

// From a stack of 5, spending 3 leaves 2, spending 5 empties it, and spending 6 changes nothing
// and returns false. Check and subtraction share one statement, so the quantity cannot drop below
// zero for a positive amount. The amount must be positive.
bool SqliteTransaction::SpendItem(int64_t id, int64_t amount) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "UPDATE items SET quantity = quantity - ?1 WHERE id = ?2 AND quantity >= ?1");
    st.Bind(1, amount).Bind(2, id);
    st.Run();
    if ((*lease_)->Changes() != 1) {
        return false;
    }
    // Removes the row if the spending emptied it, so no stack of zero is left behind.
    auto empty = (*lease_)->Prepare("DELETE FROM items WHERE id = ? AND quantity <= 0");
    empty.Bind(1, id);
    empty.Run();
    return true;
}

// A player may have several rows for one item; only the one with the lowest id grows. With no such
// row MIN gives NULL, which equals no id, so the update touches nothing and a new stack is
// inserted.
void SqliteTransaction::AddToItemStack(int64_t uid, int32_t itemId, int64_t amount) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "UPDATE items SET quantity = quantity + ?1 WHERE id = "
        "(SELECT MIN(id) FROM items WHERE uid = ?2 AND item_id = ?3)");
    st.Bind(1, amount).Bind(2, uid).Bind(3, static_cast<int64_t>(itemId));
    st.Run();
    if ((*lease_)->Changes() == 0) {
        // The leading 0 only fills the id field; InsertItem does not bind it.
        InsertItem({0, uid, itemId, amount});
    }
}

// Grows by one only from the size the caller saw. Two calls with fromSize 20 end at 21, not 22:
// the second finds 21 and returns false.
bool SqliteTransaction::GrowStorage(int64_t uid, int32_t fromSize) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "UPDATE players SET storage = storage + 1 WHERE uid = ? AND storage = ?");
    st.Bind(1, uid).Bind(2, static_cast<int64_t>(fromSize));
    st.Run();
    return (*lease_)->Changes() == 1;
}

int64_t SqliteTransaction::InsertCrafting(const CraftingRecord& c) {
    RequireWrite();
    auto st = (*lease_)->Prepare(
        "INSERT INTO craftings (uid, piece_id, seed, slot, crafted_at) VALUES (?, ?, ?, ?, ?)");
    st.Bind(1, c.uid)
        .Bind(2, c.pieceId)
        .Bind(3, c.seed)
        .Bind(4, static_cast<int64_t>(c.slot))
        .Bind(5, c.craftedAt);
    st.Run();
    return (*lease_)->LastInsertId();
}

// Returns the oldest crafting not yet announced and stamps it with at, so the next call moves on
// to the following one.
std::optional<CraftingRecord> SqliteTransaction::TakeCrafting(int64_t uid, int64_t at) {
    RequireWrite();
    std::optional<CraftingRecord> out;
    {
        auto st = (*lease_)->Prepare(
            "SELECT id, uid, piece_id, seed, slot, crafted_at FROM craftings "
            "WHERE uid = ? AND announced_at IS NULL ORDER BY id LIMIT 1");
        st.Bind(1, uid);
        // Leaving here when nothing is waiting guarantees that out holds a value where its id is
        // used below.
        if (!st.Step()) {
            return std::nullopt;
        }
        out = CraftingRecord{
            st.Int64(0), st.Int64(1), st.Int64(2), st.Int64(3), static_cast<int32_t>(st.Int64(4)),
            st.Int64(5)};
    }
    auto mark = (*lease_)->Prepare(
        "UPDATE craftings SET announced_at = ? WHERE id = ? AND announced_at IS NULL");
    mark.Bind(1, at).Bind(2, out->id);
    mark.Run();
    return out;
}

}  // namespace mw::server
