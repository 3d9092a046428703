/*
 * Builds display texts, hides secrets in log lines, converts between device and server time, and
 * computes colours. The class holds no state of its own: the clock offset is kept in WallClock and
 * the random generator comes from MyExtensions. Log lines are redacted before they are cut, so the
 * byte count CutShort reports is that of the redacted text. Several text helpers only forward to
 * RaceUtils.
 */
#include "core/Utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>

#include "base/WallClock.h"
#include "core/MyExtensions.h"
#include "engine/log/Log.h"
#include "race/RaceUtils.h"

namespace mw {

namespace {

// Compared by exact case and whole name: the matchers also require the closing quote or "=" right
// after the key, so "codeword" does not match "code".
constexpr std::array<std::string_view, 6> kSecretKeys = {"tok", "ftok",       "code",
                                                         "pw",  "auth_token", "authTokenCached"};

// Tested on the character before a possible key, so "?tok=" matches while "mytok=" does not.
bool IsQueryBoundary(char c) {
    return c == '?' || c == '&' || c == ';' || c == '"' || c == '\'' || c == ' ' || c == '\t' ||
           c == '\n' || c == '\r';
}

// Not the same set as IsQueryBoundary: ";" and "?" do not end a value, so "tok=a;b" loses all of
// "a;b".
bool IsQueryValueEnd(char c) {
    return c == '&' || c == '#' || c == '"' || c == '\'' || c == ' ' || c == '\t' || c == '\n' ||
           c == '\r';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// At text[i] == '"': a JSON member named after a secret key? Returns the end of the value and
// sets valueStart; npos when it is not one.
size_t MatchJsonSecret(std::string_view text, size_t i, size_t& valueStart) {
    for (std::string_view key : kSecretKeys) {
        size_t p = i + 1;
        // p is at most text.size() here, because the caller passes an i inside the text; a larger
        // start would make substr throw.
        if (text.substr(p, key.size()) != key || p + key.size() >= text.size() ||
            text[p + key.size()] != '"')
            continue;
        p += key.size() + 1;
        while (p < text.size() && IsSpace(text[p]))
            ++p;
        // Without a colon the quoted word is itself a value, as in {"x":"tok"}, and must stay.
        if (p >= text.size() || text[p] != ':')
            continue;
        ++p;
        while (p < text.size() && IsSpace(text[p]))
            ++p;
        valueStart = p;
        if (p < text.size() && text[p] == '"') {
            ++p;
            // A backslash skips the character after it, so an escaped quote does not end the
            // value. That step can carry p past the end of a truncated text, which the min below
            // brings back.
            while (p < text.size() && text[p] != '"')
                p += text[p] == '\\' ? 2 : 1;
            return std::min(p + 1, text.size());
        }
        // A bare value such as a number runs to the next comma, closing bracket or white space.
        while (p < text.size() && text[p] != ',' && text[p] != '}' && text[p] != ']' &&
               !IsSpace(text[p]))
            ++p;
        return p;
    }
    return std::string_view::npos;
}

// At a query boundary: "key=" for a secret key? Returns the end of the value and sets
// valueStart; npos when it is not one.
size_t MatchQuerySecret(std::string_view text, size_t i, size_t& valueStart) {
    for (std::string_view key : kSecretKeys) {
        if (text.substr(i, key.size()) != key || i + key.size() >= text.size() ||
            text[i + key.size()] != '=')
            continue;
        size_t p = valueStart = i + key.size() + 1;
        while (p < text.size() && !IsQueryValueEnd(text[p]))
            ++p;
        return p;
    }
    return std::string_view::npos;
}

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

uint32_t Channel255(float v) {
    // Truncates like the server's colour codes; out-of-range channels must not spill into
    // their neighbours.
    float k = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint32_t>(k * 255.0f);
}

}  // namespace

void Utils::Log(std::string_view logText) {
    mw::Log::Info(CutShort(RedactSecrets(logText)));
}

void Utils::LogWarning(std::string_view logText) {
    mw::Log::Warning(CutShort(RedactSecrets(logText)));
}

void Utils::LogError(std::string_view logText) {
    mw::Log::Error(CutShort(RedactSecrets(logText)));
}

std::string Utils::CutShort(std::string_view text, size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    size_t end = limit;
    // text[end] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut would fall inside a character, so it moves back: with limit 4, "abcé" (5 bytes) gives
    // "abc... (5 bytes in all)". The suffix comes on top of the limit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) +
           " bytes in all)";
}

std::string Utils::RedactSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    // Copies the text byte by byte and jumps over each secret value. A match ends beyond i, so the
    // loop always advances. In "tok=a&pw=b" the first match stops at "&", which is copied and then
    // serves as the boundary for "pw", giving "tok=&pw=".
    while (i < text.size()) {
        size_t valueStart = 0, valueEnd = std::string_view::npos;
        if (text[i] == '"') {
            valueEnd = MatchJsonSecret(text, i, valueStart);
            if (valueEnd != std::string_view::npos) {
                out.append(text.substr(i, valueStart - i));
                // An empty string replaces bare values too, so {"code":12} becomes {"code":""} and
                // still parses.
                out.append("\"\"");
                i = valueEnd;
                continue;
            }
        }
        // Looks at the source text rather than at out, so dropped values do not affect which keys
        // are recognised.
        if (i == 0 || IsQueryBoundary(text[i - 1])) {
            valueEnd = MatchQuerySecret(text, i, valueStart);
            if (valueEnd != std::string_view::npos) {
                out.append(text.substr(i, valueStart - i));
                i = valueEnd;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

int32_t Utils::GetTime() {
    return static_cast<int32_t>(WallClock::DeviceSeconds());
}

void Utils::TimeSync(int32_t serverTime) {
    // GetTime is the device clock without the offset, so repeated syncs replace each other instead
    // of adding up. With the server at 1000 and the device at 940 the offset is 60. The
    // subtraction is widened to 64 bits so that it cannot overflow.
    WallClock::SetOffset(static_cast<int32_t>(static_cast<int64_t>(serverTime) - GetTime()));
    Log("Time Sync2=" + std::to_string(sync()));
}

int32_t Utils::GetSyncTime() {
    return static_cast<int32_t>(static_cast<int64_t>(GetTime()) + sync());
}

int32_t Utils::sync() {
    return static_cast<int32_t>(WallClock::Offset());
}

void Utils::SetDeviceClock(std::function<int64_t()> secondsSince1970) {
    WallClock::SetDeviceClock(std::move(secondsSince1970));
}

std::string Utils::NiceNumber(int64_t num) {
    return RaceUtils::NiceNumber(num);
}

std::string Utils::PadRaceNo(std::string_view raceNo) {
    if (raceNo.size() == 1)
        return "00" + std::string(raceNo);
    if (raceNo.size() == 2)
        return "0" + std::string(raceNo);
    return std::string(raceNo);
}

std::string Utils::TimeAgo(int32_t timeDiff) {
    // The sign is dropped, in 64 bits because the lowest int32_t has no positive counterpart. The
    // limits below are exclusive: 172800 gives "48 hours ago", 172801 gives "2 days ago".
    int64_t d = std::llabs(static_cast<int64_t>(timeDiff));
    if (d > 172800)
        return std::to_string(d / 86400) + " days ago";
    if (d > 3600)
        return std::to_string(d / 3600) + " hours ago";
    return std::to_string(d / 60) + " minutes ago";
}

std::string Utils::TimeUntil(int32_t timeDiff) {
    return RaceUtils::TimeUntil(timeDiff);
}

std::string Utils::TimeUntilShort(int32_t timeDiff) {
    // Limits are exclusive here as well: 86400 gives "24h" and 86401 gives "1d". The sign is kept,
    // so -120 gives "-2m".
    if (timeDiff > 86400)
        return std::to_string(timeDiff / 86400) + "d";
    if (timeDiff > 3600)
        return std::to_string(timeDiff / 3600) + "h";
    return std::to_string(timeDiff / 60) + "m";
}

std::string Utils::NiceTime(int32_t time) {
    return std::to_string(time / 3600) + "h" + std::to_string((time / 60) % 60) + "m";
}

std::string Utils::ConcatInts(std::span<const int32_t> ints, std::string_view sep,
                              bool includeZero) {
    std::string out;
    for (size_t i = 0; i < ints.size(); ++i) {
        if (i > 0)
            out.append(sep);
        // Without includeZero negative numbers are left out too. {5, 0, 7} with "," gives "5,,7",
        // so each element keeps its position.
        if (includeZero || ints[i] > 0)
            out += std::to_string(ints[i]);
    }
    return out;
}

std::string Utils::FixJsonSlashed(std::string_view inText) {
    return RaceUtils::FixJsonSlashed(inText);
}

std::string Utils::EscapeQuotes(std::string_view text) {
    return RaceUtils::ReplaceAll(text, "\"", "\\\"");
}

std::string Utils::UnEscapeQuotes(std::string_view text) {
    return RaceUtils::ReplaceAll(text, "\\\"", "\"");
}

std::string Utils::StripNBSP(std::string_view text) {
    return RaceUtils::ReplaceAll(text, kNoBreakSpace, " ");
}

std::string Utils::NoOrphanText(std::string_view inText) {
    return RaceUtils::NoOrphanText(inText);
}

int32_t Utils::GetJSONInt32(const JSONObject& j, std::string_view field) {
    return json::GetInt(j, field, 0);
}

Color Utils::IntToColor(uint32_t aCol) {
    return Color::FromRGB(aCol & 0xFFFFFF, 1.0f);
}

uint32_t Utils::ColorToUInt(const Color& col) {
    return (Channel255(col.r) << 16) | (Channel255(col.g) << 8) | Channel255(col.b);
}

Color Utils::HexToColor(std::string_view hex, int32_t alpha) {
    const HoundColor c = RaceUtils::HexToColor(hex, alpha);
    return {c.r, c.g, c.b, c.a};
}

Color Utils::PickInverseColor(const Color& col) {
    float r = 0.299f * col.r, g = 0.587f * col.g, b = 0.114f * col.b;
    // The weights make pure white about 0.67 rather than 1, so the limit of 0.28 lies near a grey
    // of 0.42. Grey 0.4 becomes 0.9, and grey 0.5 becomes black.
    float brightness = std::sqrt(r * r + g * g + b * b);
    if (brightness < 0.28f)
        return {std::min(col.r + 0.5f, 1.0f), std::min(col.g + 0.5f, 1.0f),
                std::min(col.b + 0.5f, 1.0f), 1.0f};
    return {std::max(col.r - 0.5f, 0.0f), std::max(col.g - 0.5f, 0.0f),
            std::max(col.b - 0.5f, 0.0f), 1.0f};
}

Color Utils::ColorPercent(const Color& col, float factor) {
    // Nothing is clamped here, so a factor above 1 can push channels over 1; alpha is reset to 1.
    return {col.r * factor, col.g * factor, col.b * factor, 1.0f};
}

Color Utils::RandomSolidColor() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float h = unit(MyExtensions::Rng()), s = unit(MyExtensions::Rng()),
          v = unit(MyExtensions::Rng());
    float sector = h * 6.0f;
    // Converts a random hue, saturation and value to RGB by the sixth of the colour wheel the hue
    // falls in. The remainder maps a hue of exactly 1 back to sector 0. With h = 0.5, s = 1, v = 1
    // the sector is 3, p is 0 and q is 1, which gives cyan (0, 1, 1).
    int i = static_cast<int>(sector) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

void Utils::ColorPalette(std::span<Color> row, const Color& color1, const Color& color2,
                         const Color& color3) {
    // color3 comes before color2 on purpose: pixel 6 is g = 1, k = 1, so color3 at 0.8.
    const Color* groups[3] = {&color1, &color3, &color2};
    constexpr float kShades[3] = {0.7f, 0.8f, 0.9f};
    for (size_t g = 0; g < 3; ++g) {
        const Color& c = *groups[g];
        for (size_t k = 0; k < 4; ++k) {
            size_t pixel = 1 + g * 4 + k;
            // Pixel numbers only grow, so the first one past the row ends the work.
            if (pixel >= row.size())
                return;
            row[pixel] = k < 3 ? Color{c.r * kShades[k], c.g * kShades[k], c.b * kShades[k], 1} : c;
        }
    }
}

}  // namespace mw
