/*
 * Runs a store whose purchases are signed locally and kept in open_ until the game completes them.
 * Initialize filters the catalogue and reloads what was left open; Purchase asks the presenter,
 * and a yes leads to Confirmed, which signs a receipt, saves and hands the purchase to Deliver.
 * Update advances now_, runs the queued work in due_, then delivers deferred purchases whose time
 * has come. Purchase is refused until initialisation has succeeded and while another purchase
 * awaits its answer.
 */
#include "engine/services/SandboxStore.h"

#include <algorithm>
#include <utility>

#include "base/WallClock.h"
#include "engine/log/Log.h"
#include "engine/services/DataFolder.h"
#include "platform/AuthCode.h"
#include "platform/StoreReceipt.h"

namespace mw {

using Outcome = PlatformServiceOptions::StoreOutcome;

SandboxStore::SandboxStore(const PlatformServiceOptions& options, StorePresenter& presenter,
                           DataFolder* folder, std::vector<StoreProduct> catalogue, Clock clock)
    : outcome_(options.store),
      deferSeconds_(options.storeDeferSeconds),
      key_(options.signingKey),
      presenter_(presenter),
      folder_(folder),
      catalogue_(std::move(catalogue)),
      clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = WallClock::SystemSeconds;
    }
}

void SandboxStore::Initialize(std::vector<std::string> productIds, Listener listener) {
    listener_ = std::move(listener);
    Later([this, ids = std::move(productIds)] {
        if (outcome_ == Outcome::Unavailable) {
            initialized_ = false;
            if (listener_.onInitializeFailed)
                listener_.onInitializeFailed("PurchasingUnavailable");
            return;
        }
        products_.clear();
        // Asked ids missing from the catalogue are dropped without notice, and the catalogue's
        // order is kept.
        for (const auto& product : catalogue_) {
            if (std::find(ids.begin(), ids.end(), product.id) != ids.end())
                products_.push_back(product);
        }
        initialized_ = true;
        if (listener_.onInitialized)
            listener_.onInitialized();
        LoadOpen();
        // Purchases left open by an earlier run are offered again; deferred ones once paid.
        std::vector<StorePurchase> ready;
        for (auto& open : open_) {
            // paidAt is not saved, so a deferred purchase waits the full deferSeconds_ again.
            if (open.purchase.deferred)
                open.paidAt = now_ + deferSeconds_;
            else
                ready.push_back(open.purchase);
        }
        for (const auto& purchase : ready)
            Deliver(purchase);
    });
}

const StoreProduct* SandboxStore::Find(std::string_view id) const {
    auto it = std::find_if(products_.begin(), products_.end(),
                           [&](const StoreProduct& p) { return p.id == id; });
    return it == products_.end() ? nullptr : &*it;
}

bool SandboxStore::Purchase(std::string_view productId, std::string payload) {
    const StoreProduct* found = initialized_ ? Find(productId) : nullptr;
    if (!found || purchasing_)
        return false;
    purchasing_ = true;
    // Copied because found points into products_, which a second Initialize would rebuild while
    // the dialog is open.
    StoreProduct product = *found;
    presenter_.ShowConfirm(
        product,
        [this, product, payload = std::move(payload)] {
            Later([this, product, payload] { Confirmed(product, payload); });
        },
        [this, product] {
            Later([this, product] {
                purchasing_ = false;
                if (listener_.onPurchaseFailed)
                    listener_.onPurchaseFailed(product, "UserCancelled");
            });
        });
    return true;
}

void SandboxStore::Confirmed(const StoreProduct& product, const std::string& payload) {
    purchasing_ = false;
    if (outcome_ == Outcome::Fail) {
        if (listener_.onPurchaseFailed)
            listener_.onPurchaseFailed(product, "PaymentDeclined");
        return;
    }
    platform::StoreReceipt receipt{product.id, "SANDBOX." + platform::AuthCode::NewNonce(),
                                   clock_(), payload};
    Open open;
    open.purchase.productId = product.id;
    open.purchase.transactionId = receipt.orderId;
    open.purchase.receipt = receipt.Encode(key_);
    open.purchase.deferred = outcome_ == Outcome::Defer;
    open.paidAt = now_ + deferSeconds_;
    open_.push_back(open);
    // Saved before the game is told, so if it stops while handling the purchase, the next
    // Initialize with a data folder can offer it again.
    SaveOpen();
    if (open.purchase.deferred && listener_.onDeferred)
        listener_.onDeferred(product, open.purchase.transactionId);
    // A deferred purchase is delivered twice: with a wait of 5 seconds and confirmed at now_ 10,
    // once here with deferred set, and again, paid, in the first Update that brings now_ to 15,
    // unless the handler completed it here.
    Deliver(open.purchase);
}

void SandboxStore::Deliver(const StorePurchase& purchase) {
    // With no handler the purchase counts as pending. Pending ones stay in open_, and unless
    // deferred they are not offered again until the next Initialize.
    Result result =
        listener_.processPurchase ? listener_.processPurchase(purchase) : Result::Pending;
    if (result == Result::Complete) {
        std::erase_if(open_, [&](const Open& o) {
            return o.purchase.transactionId == purchase.transactionId;
        });
        SaveOpen();
    }
}

void SandboxStore::Update(double seconds) {
    now_ += seconds;
    // Fixed before the loop, so work queued while it runs is left for the next Update.
    size_t count = due_.size();
    for (size_t i = 0; i < count && !due_.empty(); ++i) {
        auto next = std::move(due_.front());
        due_.pop_front();
        next();
    }
    if (!initialized_)
        return;
    // Copies are collected because Deliver can erase from open_, which would break a loop over it.
    std::vector<StorePurchase> paid;
    for (auto& open : open_) {
        if (open.purchase.deferred && open.paidAt <= now_) {
            // Clearing the flag keeps the next Update from delivering it again, and the save below
            // carries the paid state into the next run.
            open.purchase.deferred = false;
            paid.push_back(open.purchase);
        }
    }
    if (!paid.empty())
        SaveOpen();
    for (const auto& purchase : paid)
        Deliver(purchase);
}

void SandboxStore::LoadOpen() {
    open_.clear();
    if (!folder_)
        return;
    auto text = folder_->ReadFile(kFileName);
    if (!text)
        return;
    JSONObject file = json::Parse(*text);
    for (const auto& item : json::GetArray(file, "open")) {
        Open open;
        open.purchase.productId = json::GetString(item, "productId");
        open.purchase.transactionId = json::GetString(item, "transactionId");
        open.purchase.receipt = json::GetString(item, "receipt");
        open.purchase.deferred = json::GetBool(item, "deferred");
        // An entry without both ids is dropped; the transaction id is what Deliver matches on to
        // remove it.
        if (!open.purchase.productId.empty() && !open.purchase.transactionId.empty())
            open_.push_back(std::move(open));
    }
}

void SandboxStore::SaveOpen() const {
    if (!folder_)
        return;
    JSONObject list = JSONObject::array();
    for (const auto& open : open_) {
        list.push_back({{"productId", open.purchase.productId},
                        {"transactionId", open.purchase.transactionId},
                        {"receipt", open.purchase.receipt},
                        {"deferred", open.purchase.deferred}});
    }
    JSONObject file = JSONObject::object();
    file["open"] = std::move(list);
    // A failed write is only logged; the purchase goes on in memory.
    if (!folder_->WriteFile(kFileName, json::Dump(file)))
        Log::Error("Sandbox store: open purchases could not be saved");
}

}  // namespace mw
