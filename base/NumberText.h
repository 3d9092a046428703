#pragma once

#include <cstdint>
#include <string>

namespace mw {

// Numbers as the game writes them in texts.
class NumberText {
public:
    // Thousands grouped with ",", no decimals: 1234567 -> "1,234,567", -1000 -> "-1,000".
    static std::string Grouped(int64_t number);
    // Six decimals at most, trailing zeros and point dropped: 2.5f -> "2.5", 3.0f -> "3".
    static std::string Short(float number);
};

}  // namespace mw
