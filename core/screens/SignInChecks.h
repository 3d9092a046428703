#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mw {

// The client-side checks of the sign-in panels and their messages.
class SignInChecks {
public:
    static constexpr size_t kMinNameLength = 8;
    static constexpr size_t kMinPasswordLength = 8;

    static constexpr std::string_view kNameTooShort = "Player name must be at least 8 characters";
    static constexpr std::string_view kPasswordTooShort = "Password must be at least 8 characters";
    static constexpr std::string_view kPasswordsDiffer =
        "Password and Password Confirm do not match";
    static constexpr std::string_view kBadEmail =
        "You must enter a valid email address.  This is just used to recover your account.";

    // Without leading and trailing white space.
    static std::string Trim(std::string_view text);
    // Characters (code points), not bytes: a name of accented letters counts as it reads.
    static size_t Length(std::string_view utf8);
    static bool IsEmail(std::string_view text);
};

}  // namespace mw
