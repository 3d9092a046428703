/*
 * Exercises small engine services one at a time: address syntax, analytics events, log output, the
 * filter on addresses to open, and haptic strength. Analytics is checked at both of its ends, the
 * log sink and the JSON lines in its data folder. The log's sink and file are set through static
 * calls, so they outlive a test's locals; the tests that set them put them back to empty before
 * ending. The opener and the haptics are checked by the calls they recorded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/DataFolder.h"
#include "engine/services/EmailCheck.h"
#include "engine/services/LogHaptics.h"
#include "engine/services/RecordingUrlOpener.h"
#include "json/JSONObject.h"

namespace mw {
namespace {

TEST(EmailCheck, OneAtNonEmptyLocalDottedDomainNoEmptyLabels) {
    const std::pair<const char*, bool> cases[] = {
        {"jo@example.com", true},
        {"a.b+tag@mail.example.co.uk", true},
        {"x@y.z", true},
        {"", false},
        {"jo", false},
        {"@example.com", false},
        {"jo@", false},
        {"jo@localhost", false},
        {"jo@@example.com", false},
        {"jo@ex@ample.com", false},
        {"jo@.example.com", false},
        {"jo@example.com.", false},
        {"jo@example..com", false},
        {"jo bloggs@example.com", false},
        {"jo@example.com\n", false},
        {" jo@example.com", false},
    };
    for (const auto& [address, valid] : cases) {
        EXPECT_EQ(EmailCheck::IsValid(address), valid) << "\"" << address << "\"";
    }
}

TEST(Analytics, EventsGoToTheLogAndOneJsonLineEach) {
    // The process id keeps two test runs on the same machine out of each other's folder.
    auto root =
        std::filesystem::temp_directory_path() / ("mw-analytics-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier run that had the same process id; old lines in the file would
    // upset the count of three.
    std::filesystem::remove_all(root);
    std::vector<std::string> logged;
    // The sink captures a local vector by reference, so it has to be removed before that vector
    // goes away.
    Log::SetSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
    {
        DataFolder folder(root);
        // A fixed clock makes the "time" field predictable.
        Analytics analytics(&folder, [] { return int64_t{1700000000}; });
        EXPECT_TRUE(analytics.Event("PlayerLogin"));
        // The raw newline must be escaped in the file, or this event would spread over two lines
        // and break the line-by-line parse below.
        EXPECT_TRUE(analytics.Event("AuthResultFail", {{"message", "line\nbreak \"quoted\""}}));
        EXPECT_TRUE(analytics.Event("WheelSpin", JSONObject(5)));  // not an object: no fields
    }
    Log::SetSink({});
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "Analytics PlayerLogin {}");
    std::ifstream in(root / "analytics.jsonl");
    std::vector<JSONObject> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::Parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::GetString(lines[0], "event"), "PlayerLogin");
    EXPECT_EQ(json::GetInt64(lines[0], "time"), 1700000000);
    EXPECT_EQ(json::GetString(json::GetObject(lines[1], "fields"), "message"),
              "line\nbreak \"quoted\"");
    EXPECT_TRUE(json::GetObject(lines[2], "fields").empty());
    std::filesystem::remove_all(root);
}

TEST(Log, LevelsSinkAndFile) {
    auto path =
        std::filesystem::temp_directory_path() / ("mw-log-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    std::vector<std::pair<Log::Level, std::string>> seen;
    Log::SetSink([&](Log::Level level, std::string_view line) { seen.emplace_back(level, line); });
    ASSERT_TRUE(Log::SetFile(path.string()));
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    // An empty path ends file output but leaves the sink in place, so the next message still
    // reaches the sink.
    EXPECT_TRUE(Log::SetFile(""));
    Log::Info("not in the file");
    Log::SetSink({});
    EXPECT_FALSE(Log::SetFile("/nonexistent-dir/x.log"));
    // Three messages went to both outputs and the fourth to the sink alone.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], std::make_pair(Log::Level::Warning, std::string("two")));
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The level prefix belongs to the file; the sink got the bare "two" with its level as a
    // separate argument.
    EXPECT_EQ(text, "[info] one\n[warning] two\n[error] three\n");
    std::filesystem::remove(path);
}

TEST(UrlOpener, OnlyWebStoreAndMailAddressesAreOpened) {
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://marrowind.example/help"));
    // The upper-case scheme shows that matching ignores case.
    EXPECT_TRUE(opener.Open("HTTP://marrowind.example"));
    EXPECT_TRUE(opener.Open("mailto:support@marrowind.example"));
    EXPECT_TRUE(opener.Open("market://details?id=com.example.marrowind"));
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "no-scheme", "", "ms-settings:privacy"}) {
        EXPECT_FALSE(opener.Open(refused)) << refused;
    }
    // Refused addresses are not recorded, so only the four accepted ones count.
    EXPECT_EQ(opener.Opened().size(), 4u);
}

TEST(Haptics, PresetsScaleWithEmphasis) {
    LogHaptics haptics;
    haptics.Play(Haptics::Preset::HeavyImpact, 0.5f);
    // An emphasis far above 1 must not push the strength up: the expected value stays at 0.30.
    haptics.Play(Haptics::Preset::Selection, 7.0f);
    ASSERT_EQ(haptics.Played().size(), 2u);
    EXPECT_EQ(haptics.Played()[0], "Haptic HeavyImpact strength 0.45 for 60 ms");
    EXPECT_EQ(haptics.Played()[1], "Haptic Selection strength 0.30 for 15 ms");
    // NaN fails every ordered comparison, so a plain clamp could let it through; here it has to
    // yield a usable strength.
    EXPECT_FLOAT_EQ(Haptics::Strength(Haptics::Preset::Failure, NAN), 0.9f);
}

}  // namespace
}  // namespace mw
