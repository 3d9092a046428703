#include "engine/services/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace mw {

bool UrlOpener::AllowedScheme(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "https" || scheme == "http" || scheme == "mailto" || scheme == "market" ||
           scheme == "itms-apps";
}

}  // namespace mw
