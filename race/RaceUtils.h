#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "race/HoundColor.h"

namespace mw {

// Text, number and colour conversions the race records need. They follow the game's shared
// formats so that a record's texts read the same as the rest of the client.
class RaceUtils {
public:
    // Undoes the server's escaping: \" to ", then \/ to /, then \\ to \.
    static std::string FixJsonSlashed(std::string_view text);
    // Every occurrence of from replaced by to, left to right.
    static std::string ReplaceAll(std::string_view text, std::string_view from,
                                  std::string_view to);
    // Replaces the last plain space by a no-break space (unchanged when it has none or the
    // only one is the first character).
    static std::string NoOrphanText(std::string_view text);
    // Thousands grouped with ",", no decimals: 1234567 -> 1,234,567.
    static std::string NiceNumber(int64_t number);
    // Whole days, hours or minutes until a time: 90000 -> 1 days, 7200 -> 2 hours.
    static std::string TimeUntil(int64_t seconds);
    // The shortest decimal text that reads back to the same float: 3.8, 30, 116.3.
    static std::string FloatText(float value);
    // 0xRRGGBB to an opaque colour; bits above 24 are ignored.
    static HoundColor IntToColor(uint32_t rgb);
    // "RRGGBB" (no "#") to a colour with the given alpha (0..255). Unreadable pairs are 0.
    static HoundColor HexToColor(std::string_view hex, int alpha);
    // Reads a decimal text as the float nearest to it; false when it is not a number.
    static bool ParseFloat(std::string_view text, float& out);
};

}  // namespace mw
