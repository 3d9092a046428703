#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "json/JSONObject.h"

namespace mw {

// Logging, the server clock, the game's number and time texts, colours and server-text clean-up.
class Utils {
public:
    // Information, warning and error lines in the engine's log. Every line first passes through
    // RedactSecrets, so a session token, authorisation code, push token or password that a
    // caller forgot to leave out still never reaches the log, and then through CutShort.
    static void Log(std::string_view logText);
    static void LogWarning(std::string_view logText);
    static void LogError(std::string_view logText);

    // Longest line written whole; a reply body can run to megabytes.
    static constexpr size_t kLongestLogLine = 4096;
    // text itself when it has at most limit bytes; otherwise its first limit bytes (never
    // splitting a UTF-8 character) followed by "... (N bytes in all)".
    static std::string CutShort(std::string_view text, size_t limit = kLongestLogLine);

    // Leaves out the value of every secret key in an address, a form body or JSON text:
    // "a.php?tok=abc&ver=1.6" gives "a.php?tok=&ver=1.6", {"tok":"abc"} gives {"tok":""}.
    // The keys are tok, ftok, code, pw, auth_token and authTokenCached.
    static std::string RedactSecrets(std::string_view text);

    // The device's UTC time in whole seconds since 1970.
    static int32_t GetTime();
    // Replaces the offset to the server's clock with serverTime - GetTime().
    static void TimeSync(int32_t serverTime);
    // The server's clock: GetTime() + sync.
    static int32_t GetSyncTime();
    static int32_t sync();
    // Tests move the device clock; an empty function restores the system clock. Also resets
    // the offset, so each test starts unsynchronised.
    static void SetDeviceClock(std::function<int64_t()> secondsSince1970);

    // 1234567 -> "1,234,567".
    static std::string NiceNumber(int64_t num);
    // "7" -> "007", "42" -> "042"; longer or empty texts unchanged.
    static std::string PadRaceNo(std::string_view raceNo);
    static std::string TimeAgo(int32_t timeDiff);
    static std::string TimeUntil(int32_t timeDiff);
    static std::string TimeUntilShort(int32_t timeDiff);
    // 3725 -> "1h2m".
    static std::string NiceTime(int32_t time);
    // The separator goes before every element but the first, even before a skipped zero.
    static std::string ConcatInts(std::span<const int32_t> ints, std::string_view sep,
                                  bool includeZero);

    // Undoes the server's escaping: \" then \/ then \\ .
    static std::string FixJsonSlashed(std::string_view inText);
    static std::string EscapeQuotes(std::string_view text);
    static std::string UnEscapeQuotes(std::string_view text);
    // No-break spaces (U+00A0) become plain spaces.
    static std::string StripNBSP(std::string_view text);
    // The last plain space becomes a no-break space, so the last two words wrap together.
    static std::string NoOrphanText(std::string_view inText);
    // A field sent as a number or as a string of digits; 0 when missing or unreadable.
    static int32_t GetJSONInt32(const JSONObject& j, std::string_view field);

    // 0xRRGGBB; bits above 24 ignored.
    static Color IntToColor(uint32_t aCol);
    // Channels truncated (not rounded) to 0..255; alpha dropped.
    static uint32_t ColorToUInt(const Color& col);
    // "RRGGBB" (first six characters, no "#"); a pair that is missing or not hexadecimal
    // reads as 0.
    static Color HexToColor(std::string_view hex, int32_t alpha);
    // Lighter for a dark colour, darker for a light one.
    static Color PickInverseColor(const Color& col);
    static Color ColorPercent(const Color& col, float factor);
    static Color RandomSolidColor();
    // Writes the recolouring palette of hounds and items into pixels 1 to 12 of a palette row:
    // 1-4 from color1, 5-8 from color3, 9-12 from color2; in each group the colour at 0.7, 0.8
    // and 0.9 brightness, then the colour itself. Pixel 0 is left alone; a shorter row gets as
    // much as fits. The caller uploads the row to its texture.
    static void ColorPalette(std::span<Color> row, const Color& color1, const Color& color2,
                             const Color& color3);
};

}  // namespace mw
