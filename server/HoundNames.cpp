/*
 * Makes a puppy's default name from its dam's and checks names that players choose. Both count
 * characters rather than bytes, so accented letters use up the limit like plain ones.
 */
#include "server/HoundNames.h"

#include "server/AccountRules.h"

namespace mw::server {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string HoundNames::PuppyName(std::string_view damName) {
    std::string name = std::string(damName) + " Jr";
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // Only bytes that begin a character count, so the cut falls just before the 21st. A dam's
        // name of up to 17 characters keeps the whole " Jr"; a longer one loses part of it.
        if (!IsContinuation(static_cast<unsigned char>(name[i])) && ++characters > kMaxLength) {
            name.resize(i);
            break;
        }
    }
    return name;
}

std::optional<std::string> HoundNames::Check(std::string_view name) {
    const size_t length = AccountRules::CodePoints(name);
    if (length < kMinLength || length > kMaxLength) {
        return "A hound's name must be 2 to 20 characters long.";
    }
    for (size_t i = 0; i < name.size(); ++i) {
        // Unsigned, because bytes from 0x80 up could otherwise be negative and pass for control
        // characters.
        const auto c = static_cast<unsigned char>(name[i]);
        // C0 controls, DEL, and the C1 controls U+0080 to U+009F (C2 80 to C2 9F).
        const bool c1 = c == 0xC2 && i + 1 < name.size() &&
                        static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1) {
            return std::string("A hound's name may not contain control characters.");
        }
        if (c == '<' || c == '>') {
            return std::string("A hound's name may not contain < or >.");
        }
    }
    return std::nullopt;
}

}  // namespace mw::server
