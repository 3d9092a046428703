#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/JSONObject.h"

namespace mw::platform {

// A compact signed token shared by the platform stand-ins (which issue them) and the reference
// server (which checks them): sign-in authorisation codes and store receipts.
//
// Format: base64url(claims) "." base64url(HMAC-SHA256(key, base64url(claims))), both without
// padding, where claims is the compact JSON text of one object. The claims always carry "typ"
// (what the token is for) so a token of one kind is never accepted as another.
class SignedToken {
public:
    // Signs claims (an object; "typ" is set to type) with key. An empty key or a non-object
    // gives an empty string.
    static std::string Encode(std::string_view type, JSONObject claims, std::string_view key);
    // The claims when the token is well formed, signed with key (checked in constant time) and
    // of the given type; otherwise nothing.
    static std::optional<JSONObject> Verify(std::string_view token, std::string_view type,
                                            std::string_view key);
};

}  // namespace mw::platform
