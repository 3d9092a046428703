#pragma once

#include <cstdint>
#include <string>

namespace mw {

// Numbers as the game writes them in texts.
class NumberText {
public:
    // Thousands grouped with ",", no decimals: 1234567 -> "1,234,567", -1000 -> "-1,000".
    static std::string Grouped(int64_t number);
};

}  // namespace mw
