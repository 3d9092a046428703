/*
 * Stateless conversions between texts, numbers and colours. Input that cannot be read gives a
 * fixed fallback or false rather than an exception.
 */
#include "race/RaceUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/HexDigits.h"
#include "base/NumberText.h"

namespace mw {

// Scans once and continues after each match, so inserted text is not searched again: replacing aa
// by b in aaa gives ba.
std::string RaceUtils::ReplaceAll(std::string_view text, std::string_view from,
                                  std::string_view to) {
    if (from.empty()) {
        return std::string(text);  // nothing to find (and no end to finding it)
    }
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(from, pos);
        if (hit == std::string::npos) {
            out.append(text, pos, std::string::npos);
            return out;
        }
        out.append(text, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
}

namespace {

// Two hex digits at the given offset as a fraction of 255: 80 gives 128 / 255, about 0.502. A
// missing or non-hex digit makes the whole pair 0.
float HexPair(std::string_view hex, size_t at) {
    if (hex.size() < at + 2)
        return 0.0f;
    int hi = HexDigits::Value(hex[at]);
    int lo = HexDigits::Value(hex[at + 1]);
    if (hi < 0 || lo < 0)
        return 0.0f;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

}  // namespace

// Double backslashes go last. Collapsing them first would turn \\" into \" and then into a bare
// quote, losing the backslash that this order keeps.
std::string RaceUtils::FixJsonSlashed(std::string_view text) {
    std::string out = ReplaceAll(text, "\\\"", "\"");
    out = ReplaceAll(out, "\\/", "/");
    return ReplaceAll(out, "\\\\", "\\");
}

std::string RaceUtils::NoOrphanText(std::string_view text) {
    size_t last = text.rfind(' ');
    if (last == std::string_view::npos || last == 0)
        return std::string(text);
    std::string out(text.substr(0, last));
    // The UTF-8 bytes of U+00A0, which keeps the last two words on one line.
    out += "\xC2\xA0";
    out.append(text.substr(last + 1));
    return out;
}

std::string RaceUtils::NiceNumber(int64_t number) {
    return NumberText::Grouped(number);
}

// The limits are strict and the division drops the remainder: exactly 86400 reads 24 hours,
// exactly 3600 reads 60 minutes, and 59 reads 0 minutes.
std::string RaceUtils::TimeUntil(int64_t seconds) {
    if (seconds > 86400)
        return std::to_string(seconds / 86400) + " days";
    if (seconds > 3600)
        return std::to_string(seconds / 3600) + " hours";
    return std::to_string(seconds / 60) + " minutes";
}

std::string RaceUtils::FloatText(float value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return "0";
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, ptr);
}

HoundColor RaceUtils::IntToColor(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            1.0f};
}

HoundColor RaceUtils::HexToColor(std::string_view hex, int alpha) {
    // The mask wraps alpha instead of clamping it: 256 becomes 0.
    return {HexPair(hex, 0), HexPair(hex, 2), HexPair(hex, 4),
            static_cast<float>(alpha & 255) / 255.0f};
}

bool RaceUtils::ParseFloat(std::string_view text, float& out) {
    if (text.empty())
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (*begin == '+')
        ++begin;
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up, so 3.8x is refused. from_chars also reads inf and nan, which
    // the finite check rejects. On failure out keeps its old value.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

}  // namespace mw
