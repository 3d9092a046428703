#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/services/PlatformServiceOptions.h"
#include "engine/services/Store.h"
#include "engine/services/StorePresenter.h"
#include "json/JSONObject.h"

namespace mw {

class DataFolder;

// Desktop stand-in store. A confirmed purchase becomes a StorePurchase whose receipt is a
// platform::StoreReceipt signed with the options' key; the outcome after confirmation follows
// --store (approve, defer: deferred now and paid storeDeferSeconds later, fail: declined;
// cancel is the presenter's "no"; unavailable: initialisation fails).
//
// Purchases the game answered Pending stay open and are kept in store-sandbox.json in the data
// folder (when one is given), so the next run's Initialize offers them again, as a real store
// does.
class SandboxStore : public Store {
public:
    static constexpr std::string_view kFileName = "store-sandbox.json";
    using Clock = std::function<int64_t()>;

    // presenter and folder (may be null) must outlive the store. The catalogue is what the
    // sandbox sells: the game's own products.
    SandboxStore(const PlatformServiceOptions& options, StorePresenter& presenter,
                 DataFolder* folder, std::vector<StoreProduct> catalogue, Clock clock = {});

    void Initialize(std::vector<std::string> productIds, Listener listener) override;
    bool IsInitialized() const override { return initialized_; }
    const std::vector<StoreProduct>& Products() const override { return products_; }
    bool Purchase(std::string_view productId, std::string payload) override;
    void Update(double seconds) override;

    // Purchases still open (answered Pending or not yet delivered).
    size_t OpenPurchases() const { return open_.size(); }

private:
    struct Open {
        StorePurchase purchase;
        double paidAt = 0;  // store time when a deferred payment clears
    };

    const StoreProduct* Find(std::string_view id) const;
    void Confirmed(const StoreProduct& product, const std::string& payload);
    void Deliver(const StorePurchase& purchase);
    void LoadOpen();
    void SaveOpen() const;
    void Later(std::function<void()> action) { due_.push_back(std::move(action)); }

    PlatformServiceOptions::StoreOutcome outcome_;
    double deferSeconds_;
    std::string key_;
    StorePresenter& presenter_;
    DataFolder* folder_;
    std::vector<StoreProduct> catalogue_;
    Clock clock_;
    std::vector<StoreProduct> products_;
    Listener listener_;
    bool initialized_ = false;
    bool purchasing_ = false;
    double now_ = 0;
    std::vector<Open> open_;
    std::deque<std::function<void()>> due_;
};

}  // namespace mw
