#pragma once

#include <string_view>

namespace mw::platform {

// The default signing key of the local stand-ins and of the reference server, so that a
// development client and server accept each other's codes and receipts out of the box. It is
// only a default: both sides take the key as a setting (client --signing-key, server
// configuration), and a real deployment sets its own.
inline constexpr std::string_view kDevelopmentSigningKey = "marrowind-development-signing-key-1";

}  // namespace mw::platform
