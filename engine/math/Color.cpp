/*
 * Parses six or eight hex digits, with or without a leading #, into a Color.
 */
#include "engine/math/Color.h"

#include "base/HexDigits.h"

namespace mw {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Alpha stays 1 when six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigits::Value(text[i * 2]), lo = HexDigits::Value(text[i * 2 + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, so about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace mw
