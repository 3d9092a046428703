/*
 * Turns urlencoded text into a map of fields and reads them back. Parse decodes the query and then
 * the body into the same map, so a body field replaces a query field of the same name. Each pair
 * is split, unescaped and then checked as UTF-8, and one bad pair makes the whole request fail.
 */
#include "server/RequestParams.h"

#include "base/HexDigits.h"
#include "json/JSONObject.h"

namespace mw::server {

namespace {

bool UnescapeComponent(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both hex digits must lie inside the text: "%41" has length 3 and passes, "%4" has
            // length 2 and fails.
            if (i + 2 >= text.size()) {
                return false;
            }
            const int hi = HexDigits::Value(text[i + 1]);
            const int lo = HexDigits::Value(text[i + 2]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so a character cut off by the end is
        // refused before it is read.
        if (i + extra >= s.size()) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The bytes C0 AF would give 0x2F, which fits in one byte, so this longer form is refused;
        // surrogates and values past 0x10FFFF are refused too.
        const bool overlong =
            (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

bool RequestParams::Decode(std::string_view text,
                           std::unordered_map<std::string, std::string>& out) {
    size_t start = 0;
    std::string key;
    std::string value;
    // At the last pair, end is the text's size, so start becomes size + 1 and the loop ends; an
    // empty text makes one turn with an empty pair.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            // Without '=' the whole pair is the key and its value is empty.
            const std::string_view rawKey = pair.substr(0, eq);
            const std::string_view rawValue =
                eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
            // Escapes go first, since the bytes of one character may be spread over several.
            if (!UnescapeComponent(rawKey, key) || !UnescapeComponent(rawValue, value) ||
                !IsUtf8(key) || !IsUtf8(value)) {
                return false;
            }
            out[key] = value;
        }
        start = end + 1;
    }
    return true;
}

std::optional<RequestParams> RequestParams::Parse(std::string_view query, std::string_view body) {
    RequestParams params;
    if (!Decode(query, params.values_) || !Decode(body, params.values_)) {
        return std::nullopt;
    }
    return params;
}

bool RequestParams::Has(std::string_view key) const {
    return values_.find(std::string(key)) != values_.end();
}

std::string RequestParams::Get(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? std::string(fallback) : it->second;
}

std::optional<int64_t> RequestParams::GetInt64(std::string_view key) const {
    const auto it = values_.find(std::string(key));
    int64_t value = 0;
    if (it == values_.end() || !json::ParseInt64(it->second, value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace mw::server
