/*
 * Converts a purchase receipt to signed claims and back, with SignedToken doing the signing and
 * the signature and type checks.
 */
#include "platform/StoreReceipt.h"

#include <utility>

#include "platform/SignedToken.h"

namespace mw::platform {

std::string StoreReceipt::Encode(std::string_view key) const {
    JSONObject claims = JSONObject::object();
    claims["productId"] = productId;
    claims["orderId"] = orderId;
    claims["purchaseTime"] = purchaseTime;
    claims["payload"] = payload;
    return SignedToken::Encode(kType, std::move(claims), key);
}

std::optional<StoreReceipt> StoreReceipt::Verify(std::string_view receipt, std::string_view key) {
    auto claims = SignedToken::Verify(receipt, kType, key);
    if (!claims)
        return std::nullopt;
    StoreReceipt out;
    out.productId = json::GetString(*claims, "productId");
    out.orderId = json::GetString(*claims, "orderId");
    out.purchaseTime = json::GetInt64(*claims, "purchaseTime");
    out.payload = json::GetString(*claims, "payload");
    // Both ids are required even under a valid signature; an empty payload or a zero purchaseTime
    // is let through, and there is no expiry check.
    if (out.productId.empty() || out.orderId.empty())
        return std::nullopt;
    return out;
}

}  // namespace mw::platform
