/*
 * Checks an address in one pass for forbidden bytes, then splits it at its single '@' and walks
 * the domain's labels.
 */
#include "engine/services/EmailCheck.h"

#include <algorithm>

namespace mw {

bool EmailCheck::IsValid(std::string_view address) {
    if (std::any_of(address.begin(), address.end(), [](char c) {
            // Where char is signed, bytes from 0x80 up would be negative and count as control
            // characters without this cast.
            auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        })) {
        return false;
    }
    size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos)
        return false;
    std::string_view local = address.substr(0, at);
    std::string_view domain = address.substr(at + 1);
    if (local.empty() || domain.find('.') == std::string_view::npos)
        return false;
    for (size_t start = 0; start <= domain.size();) {
        size_t end = std::min(domain.find('.', start), domain.size());
        if (end == start)
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace mw
