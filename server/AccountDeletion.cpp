/*
 * Finds the players whose deletion request has waited long enough and erases them one by one,
 * counting successes and failures. The list is read in a transaction that is closed before the
 * first write begins.
 */
#include "server/AccountDeletion.h"

#include <exception>
#include <string>

#include "server/ActivityText.h"

namespace mw::server {

void AccountDeletion::Erase(StorageTransaction& tx, int64_t uid, int64_t now) {
    if (auto player = tx.FindPlayer(uid)) {
        if (!player->name.empty()) {
            // Has to run before the name is cleared, because the link to search for is built from
            // it.
            tx.ReplaceInActivity(ActivityText::PlayerLink(uid, player->name), "A player");
        }
        player->name.clear();
        tx.UpdatePlayer(*player);
    }
    // Runs even when no player row was found, so the request is still marked done.
    tx.DeletePersonalData(uid);
    tx.MarkDeletionDone(uid, now);
}

AccountDeletion::Result AccountDeletion::ProcessDue(Storage& storage,
                                                    const ServerSettings& settings, int64_t now,
                                                    Logger& log) {
    std::vector<int64_t> due;
    {
        auto tx = storage.Begin(TransactionMode::Read);
        due = tx->DueDeletions(now - settings.deletionDelay);
    }
    Result result;
    for (const int64_t uid : due) {
        try {
            auto tx = storage.Begin(TransactionMode::Write);
            Erase(*tx, uid, now);
            tx->Commit();
            // Counted only after Commit returns; an exception from it counts as a failure instead.
            ++result.done;
            log.Line("deleted the personal data of player " + std::to_string(uid));
        } catch (const std::exception& e) {
            ++result.failed;
            log.Line("could not delete the personal data of player " + std::to_string(uid) + ": " +
                     e.what());
        }
    }
    return result;
}

}  // namespace mw::server
