#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw::platform {

// A purchase receipt of the sandbox store, sent by the client to the purchase verification
// scripts and checked by the reference server. Signed claims (SignedToken, type
// "store-receipt"): "productId", "orderId" (the store transaction id, unique per purchase, so
// the server credits each once), "purchaseTime" in seconds since 1970 and "payload", the text
// the game attached to the purchase.
struct StoreReceipt {
    std::string productId;
    std::string orderId;
    int64_t purchaseTime = 0;
    std::string payload;

    static constexpr std::string_view kType = "store-receipt";

    std::string Encode(std::string_view key) const;
    static std::optional<StoreReceipt> Verify(std::string_view receipt, std::string_view key);
};

}  // namespace mw::platform
