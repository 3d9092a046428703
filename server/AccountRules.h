#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mw::server {

// The server's own checks of what a player types when registering; the client's checks are not
// relied on. Each returns the message to show, or nothing when the value is acceptable.
class AccountRules {
public:
    static constexpr size_t kMinNameLength = 8;
    static constexpr size_t kMaxNameLength = 24;  // characters
    static constexpr size_t kMinPasswordLength = 8;
    static constexpr size_t kMaxPasswordLength = 1024;  // bytes

    static std::optional<std::string> CheckName(std::string_view name);
    static std::optional<std::string> CheckPassword(std::string_view password);
    static std::optional<std::string> CheckEmail(std::string_view email);

    // Characters of a UTF-8 text (continuation bytes not counted).
    static size_t CodePoints(std::string_view utf8);
    // Spaces and tabs removed from both ends.
    static std::string Trim(std::string_view text);
    // The form an e-mail is stored and compared in: lower case (ASCII).
    static std::string NormaliseEmail(std::string_view email);
    // Names of the form "Guest" + digits belong to guest accounts.
    static bool IsGuestName(std::string_view name);
};

}  // namespace mw::server
