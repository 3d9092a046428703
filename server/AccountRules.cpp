/*
 * Checks and tidies the text a player types when registering. The three checks stop at the first
 * rule broken and return its message, while the helpers count, trim, fold case and recognise guest
 * names. Nothing here keeps state, and the checks neither trim nor change their input, so a caller
 * that wants the tidied form must make it itself.
 */
#include "server/AccountRules.h"

namespace mw::server {

namespace {

constexpr const char* kEmailMessage =
    "You must enter a valid email address.  This is just used to recover your account.";

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

size_t AccountRules::CodePoints(std::string_view utf8) {
    size_t count = 0;
    for (unsigned char c : utf8) {
        // UTF-8 continuation bytes have the top bits 10, so a character counts once, at its lead
        // byte. The two bytes C3 A9 add 1 and 0. Malformed input is counted the same way, not
        // refused.
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

std::string AccountRules::Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string AccountRules::NormaliseEmail(std::string_view email) {
    std::string out(email);
    for (char& c : out) {
        // Only A to Z change, whatever the locale. Bytes of multi-byte characters are never in
        // that range, so UTF-8 text stays intact.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool AccountRules::IsGuestName(std::string_view name) {
    // The length test demands at least one character after the prefix, so plain "Guest" is not
    // reserved. Folding the prefix makes "GUEST12" count as a guest name too.
    if (name.size() <= 5 || NormaliseEmail(name.substr(0, 5)) != "guest") {
        return false;
    }
    for (char c : name.substr(5)) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::optional<std::string> AccountRules::CheckName(std::string_view name) {
    const size_t length = CodePoints(name);
    if (length < kMinNameLength) {
        return "Player name must be at least 8 characters";
    }
    if (length > kMaxNameLength) {
        return "Player name must be at most " + std::to_string(kMaxNameLength) + " characters";
    }
    // The bytes are read as unsigned because a signed char would make those from 0x80 up negative,
    // and accented letters would then be refused as control characters.
    for (unsigned char c : name) {
        // Control characters (and DEL) would break lists, chat and the e-mails.
        if (c < 0x20 || c == 0x7F) {
            return std::string("Player name may not contain control characters");
        }
    }
    if (IsGuestName(name)) {
        return std::string("That player name is reserved for guest accounts");
    }
    return std::nullopt;
}

std::optional<std::string> AccountRules::CheckPassword(std::string_view password) {
    if (CodePoints(password) < kMinPasswordLength) {
        return "Password must be at least 8 characters";
    }
    // The upper limit counts bytes, unlike the lower one, so it bounds the input's size whatever
    // characters it holds.
    if (password.size() > kMaxPasswordLength) {
        return "Password must be at most " + std::to_string(kMaxPasswordLength) + " characters";
    }
    return std::nullopt;
}

// A practical address check: one @, a local part of printable characters without spaces, and a
// domain of letters, digits and hyphens in at least two dot-separated labels.
std::optional<std::string> AccountRules::CheckEmail(std::string_view email) {
    const size_t at = email.find('@');
    // Refusing an @ at position 0 also ensures the local part is not empty, which the front() and
    // back() calls below rely on.
    if (email.size() > 254 || at == std::string_view::npos || at == 0 ||
        email.find('@', at + 1) != std::string_view::npos) {
        return std::string(kEmailMessage);
    }
    const std::string_view local = email.substr(0, at);
    const std::string_view domain = email.substr(at + 1);
    if (local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos) {
        return std::string(kEmailMessage);
    }
    for (unsigned char c : local) {
        // The two range tests cover spaces, control characters, DEL and all non-ASCII bytes.
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '(' || c == ')' || c == ',' || c == ':' ||
            c == ';' || c == '<' || c == '>' || c == '[' || c == ']' || c == '\\') {
            return std::string(kEmailMessage);
        }
    }
    size_t labels = 0;
    size_t start = 0;
    // The bound includes the end itself, so an empty domain or a trailing dot yields one last
    // empty label, which is refused. For "example.com" start goes 0, 8, 12 and the loop ends with
    // two labels.
    while (start <= domain.size()) {
        size_t end = domain.find('.', start);
        if (end == std::string_view::npos) {
            end = domain.size();
        }
        const std::string_view label = domain.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return std::string(kEmailMessage);
        }
        for (char c : label) {
            if (!IsAsciiAlnum(c) && c != '-') {
                return std::string(kEmailMessage);
            }
        }
        ++labels;
        start = end + 1;
    }
    if (labels < 2) {
        return std::string(kEmailMessage);
    }
    return std::nullopt;
}

}  // namespace mw::server
