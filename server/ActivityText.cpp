/*
 * Builds the rich text fragments that go into texts for the client. The player and hound links
 * pass the name through SafeName before wrapping it in a tag, so the only tags in the result are
 * the ones written here.
 */
#include "server/ActivityText.h"

namespace mw::server {

std::string ActivityText::SafeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '<') {
            out += "\xE2\x80\xB9";  // single left-pointing angle quotation mark
        } else if (c == '>') {
            out += "\xE2\x80\xBA";
        } else if (c == '\\') {
            out += '/';  // the client un-escapes backslash sequences in these texts
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string ActivityText::Money(int64_t cash) {
    const bool negative = cash < 0;
    std::string digits = std::to_string(negative ? -cash : cash);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 12345 gets one at i = 2,
        // giving "12,345". The test on i keeps "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string ActivityText::RaceLink(int64_t raceId) {
    // The link carries the full id but the label only its last three digits, without leading
    // zeros: race 120045 shows as "Race #45".
    return "<link=ViewResults " + std::to_string(raceId) + ">Race #" +
           std::to_string(raceId % 1000) + "</link>";
}

std::string ActivityText::PlayerLink(int64_t uid, std::string_view name) {
    return "<link=ViewUser " + std::to_string(uid) + ">" + SafeName(name) + "</link>";
}

std::string ActivityText::HoundLink(int64_t id, std::string_view name) {
    if (id <= 0) {
        return SafeName(name);
    }
    return "<link=ViewRunner " + std::to_string(id) + ">" + SafeName(name) + "</link>";
}

}  // namespace mw::server
