#pragma once

#include <string_view>

namespace mw {

// Opens an address in the system browser or the store application.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or the system could not open it.
    virtual bool Open(std::string_view url) = 0;

    // Only web, store and mail addresses are handed to the system; anything else (file:,
    // javascript:, an application's private scheme) could run or reveal local things.
    static bool AllowedScheme(std::string_view url);
};

}  // namespace mw
