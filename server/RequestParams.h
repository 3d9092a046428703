#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mw::server {

// The fields of one request: the query of the address, then the form body. A key that appears
// more than once (a retried request carries its envelope twice) takes its last value.
class RequestParams {
public:
    // Nothing when the text is not well-formed application/x-www-form-urlencoded: a bad percent
    // escape, or a value that is not UTF-8 after decoding.
    static std::optional<RequestParams> Parse(std::string_view query, std::string_view body);
    // Decodes one urlencoded text into the map, later keys replacing earlier ones.
    static bool Decode(std::string_view text, std::unordered_map<std::string, std::string>& out);

    bool Has(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback = "") const;
    // A whole decimal number, or nothing when absent or not a number.
    std::optional<int64_t> GetInt64(std::string_view key) const;

    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

private:
    std::unordered_map<std::string, std::string> values_;
};

}  // namespace mw::server
