#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

struct StoreProduct {
    std::string id;
    std::string title;      // localised title
    std::string priceText;  // localised price, e.g. "$0.99"
};

struct StorePurchase {
    std::string productId;
    std::string transactionId;
    // The signed receipt the verification script checks.
    std::string receipt;
    // Payment not yet made: keep the purchase open, do not credit.
    bool deferred = false;
};

// The in-app purchase store from the game's side. Every notice arrives on a later Update.
class Store {
public:
    enum class Result { Pending, Complete };

    struct Listener {
        std::function<void()> onInitialized;
        std::function<void(const std::string& reason)> onInitializeFailed;
        std::function<void(const StoreProduct& product, const std::string& reason)>
            onPurchaseFailed;
        // A completed (or deferred) purchase, also one left open by an earlier run. Pending
        // keeps it open: the store offers it again later.
        std::function<Result(const StorePurchase& purchase)> processPurchase;
        std::function<void(const StoreProduct& product, const std::string& transactionId)>
            onDeferred;
    };

    virtual ~Store() = default;

    // Offers the products of productIds that the store knows.
    virtual void Initialize(std::vector<std::string> productIds, Listener listener) = 0;
    virtual bool IsInitialized() const = 0;
    // In the store's order.
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // Starts a purchase; false (with nothing started) when not initialised, the product is
    // unknown or a purchase is already open. payload travels inside the receipt.
    virtual bool Purchase(std::string_view productId, std::string payload) = 0;
    virtual void Update(double seconds) = 0;
};

}  // namespace mw
