/*
 * Checks how Utils tells the time, how it blanks secrets in text and how it writes to the log.
 * Utils keeps the device clock and the learnt server offset as static state, and Log keeps one
 * sink, so the tests plug in their own clock and sink and hand back empty functions when done. A
 * synced time is the device clock plus the last offset, and a log line goes through redaction and
 * shortening before it reaches the sink.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Utils.h"
#include "engine/log/Log.h"

namespace mw {
namespace {

// Puts a settable number in place of the device clock, so a test moves time by changing a member
// and needs no sleeping.
class UtilsClock : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda holds a pointer to this fixture, so TearDown has to unplug it before the
        // object goes away.
        Utils::SetDeviceClock([this] { return now; });
    }
    void TearDown() override { Utils::SetDeviceClock({}); }
    int64_t now = 1'700'000'000;
};

TEST_F(UtilsClock, SyncTimeFollowsTheLastServerTime) {
    // Needs an offset of zero on entry. TearDown resets the clock but leaves the offset alone.
    EXPECT_EQ(Utils::GetSyncTime(), Utils::GetTime());  // nothing learnt yet
    Utils::TimeSync(1'700'000'100);
    // The offset is server time minus device time: 1'700'000'100 - 1'700'000'000 = 100.
    EXPECT_EQ(Utils::sync(), 100);
    now += 30;  // extrapolated from the device clock between replies
    EXPECT_EQ(Utils::GetSyncTime(), 1'700'000'130);
    Utils::TimeSync(1'699'999'000);  // replaced, not averaged
    // The device clock stands at 1'700'000'030 by now, so the new offset is 1'699'999'000 -
    // 1'700'000'030 = -1030. Synced time may therefore run backwards.
    EXPECT_EQ(Utils::sync(), -1030);
    EXPECT_EQ(Utils::GetSyncTime(), 1'699'999'000);
}

TEST(UtilsClockSystem, DeviceClockIsUtcSeconds) {
    // An empty function selects the system clock.
    Utils::SetDeviceClock({});
    auto before = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    int64_t got = Utils::GetTime();
    EXPECT_GE(got, before);
    // The second may tick over between the two readings, hence the extra one.
    EXPECT_LE(got, before + 1);
}

TEST(UtilsRedact, SecretValuesAreLeftOut) {
    struct Case {
        const char* in;
        const char* want;
    };
    // The key stays and its value goes. In a query the value ends at the next ampersand or at the
    // end of the text, in JSON at the first unescaped quote, so abc\"def is removed whole. An
    // unquoted JSON number becomes an empty string.
    const Case cases[] = {
        {"http://h/app/getRaces.php?tok=s3cr3t&ver=1.6&pfrm=1",
         "http://h/app/getRaces.php?tok=&ver=1.6&pfrm=1"},
        {"getRace.php?id=5&tok=abc", "getRace.php?id=5&tok="},
        // A retried address carries the envelope twice.
        {"a.php?tok=one&ver=1.6&tok=two&chc=3", "a.php?tok=&ver=1.6&tok=&chc=3"},
        {"setFirebaseToken.php?ftok=push123&active=1", "setFirebaseToken.php?ftok=&active=1"},
        {"google/login.php?code=4/abc&tok=x", "google/login.php?code=&tok="},
        {"un=a%40b.c&pw=hunter2", "un=a%40b.c&pw="},
        {R"({"success":1,"tok":"abc\"def","cash":"5"})", R"({"success":1,"tok":"","cash":"5"})"},
        {R"({"auth_token" : "t", "uname":"bob"})", R"({"auth_token" : "", "uname":"bob"})"},
        {R"({"authTokenCached":"t"})", R"({"authTokenCached":""})"},
        {R"({"tok":12345})", R"({"tok":""})"},
        // Keys that merely end in a secret name are not touched.
        {"a.php?stok=keep&mytok=keep", "a.php?stok=keep&mytok=keep"},
        {R"({"token":"keep","barcode":"keep"})", R"({"token":"keep","barcode":"keep"})"},
        {"Loading authtoken ", "Loading authtoken "},
        {"tok=", "tok="},
        {R"({"tok":"unterminated)", R"({"tok":"")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::RedactSecrets(c.in), c.want) << c.in;
}

TEST(UtilsLog, LinesReachTheEngineLogWithSecretsLeftOut) {
    std::vector<std::pair<Log::Level, std::string>> lines;
    Log::SetSink([&](Log::Level level, std::string_view line) {
        // A string_view does not own its text, so each line is copied before it is kept.
        lines.emplace_back(level, std::string(line));
    });
    Utils::Log("getRaces.php?tok=abc&ver=1.6");
    Utils::LogWarning(R"(Request Result = {"tok":"xyz","cash":"1"})");
    Utils::LogError("plain");
    Utils::SetDeviceClock([] { return int64_t{1000}; });
    // TimeSync logs the new offset itself: 1042 - 1000 = 42 gives the fourth expected line.
    Utils::TimeSync(1042);
    Utils::SetDeviceClock({});
    // The sink refers to the local vector, so it is removed before that vector goes out of scope.
    Log::SetSink({});
    const std::vector<std::pair<Log::Level, std::string>> want = {
        {Log::Level::Info, "getRaces.php?tok=&ver=1.6"},
        {Log::Level::Warning, R"(Request Result = {"tok":"","cash":"1"})"},
        {Log::Level::Error, "plain"},
        {Log::Level::Info, "Time Sync2=42"},
    };
    EXPECT_EQ(lines, want);
}

TEST(UtilsLog, LongLinesAreCutShortWithTheirLength) {
    struct Case {
        std::string text;
        size_t limit;
        std::string want;
    };
    // The limit counts bytes and applies to the text kept, not to the note added after it. In the
    // fourth case the eighth byte is the first half of a two-byte character, so the cut moves back
    // to seven. In the fifth the character ends exactly on byte eight and stays.
    const Case cases[] = {
        {"short", 8, "short"},
        {"12345678", 8, "12345678"},
        {"123456789", 8, "12345678... (9 bytes in all)"},
        // "\xC3\xA9" is one character: it is kept whole or left out whole.
        {"1234567\xC3\xA9", 8, "1234567... (9 bytes in all)"},
        {"123456\xC3\xA9z", 8, "123456\xC3\xA9... (9 bytes in all)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::CutShort(c.text, c.limit), c.want) << c.text;

    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    Utils::Log("Request Result = " + std::string(100000, 'x'));
    Log::SetSink({});
    // Stops here if the count is wrong, since the next check reads the first element.
    ASSERT_EQ(lines.size(), 1u);
    // The prefix is 17 bytes long, so 17 fewer x's fit under the limit, and the full length is 17
    // + 100000 = 100017.
    EXPECT_EQ(lines[0], "Request Result = " + std::string(Utils::kLongestLogLine - 17, 'x') +
                            "... (100017 bytes in all)");
}

}  // namespace
}  // namespace mw
