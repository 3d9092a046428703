#pragma once

#include <string>
#include <string_view>

#include "server/AccountRecord.h"
#include "server/RequestContext.h"

namespace mw::server {

// The e-mails with single-use links: activation after registering, and password reset. Each
// link carries a fresh random token; only its hash is stored, with an expiry, and sending a new
// link of a kind voids the older ones.
class AccountMail {
public:
    static void SendActivation(RequestContext& ctx, int64_t uid, std::string_view email,
                               std::string_view name);
    static void SendReset(RequestContext& ctx, int64_t uid, std::string_view email,
                          std::string_view name);
    // Someone tried to register the address again: its owner hears of it (no link).
    static void SendAlreadyRegistered(RequestContext& ctx, std::string_view email,
                                      std::string_view name);
    // The page addresses under the public base address.
    static constexpr std::string_view kActivatePath = "/account/activate";
    static constexpr std::string_view kResetPath = "/account/reset";

private:
    static std::string NewLink(RequestContext& ctx, int64_t uid, AccountTokenKind kind,
                               int64_t lifetime);
};

}  // namespace mw::server
