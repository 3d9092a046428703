#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mw::server {

// Hound names. They show in rich text everywhere, so a name a player chooses has no tag
// brackets and no control characters.
class HoundNames {
public:
    static constexpr size_t kMinLength = 2;
    static constexpr size_t kMaxLength = 20;  // characters

    // The dam's name + " Jr", cut to 20 characters (never inside a character).
    static std::string PuppyName(std::string_view damName);
    // The message for a name that may not be chosen, or nothing. The name comes trimmed.
    static std::optional<std::string> Check(std::string_view name);
};

}  // namespace mw::server
