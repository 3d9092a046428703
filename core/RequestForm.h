#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mw {

// The named text fields of a request's POST body, sent as
// application/x-www-form-urlencoded. Fields keep the order they were added in.
class RequestForm {
public:
    static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

    void AddField(std::string name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }

    // "a=1&b=x+y%26z": letters, digits and -._~ as they are, space as '+', every other byte
    // as %XX.
    std::string Encode() const;
    static std::string EncodeComponent(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace mw
