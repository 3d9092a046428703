/*
 * Checks how CommandLine::Parse turns an argument list into options. A successful parse returns
 * the options; a failed one returns nothing and fills the error string with a single line. Flags
 * the parser does not know go to an optional fallback, which accepts or declines them.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace mw {
namespace {

TEST(CommandLine, ParsesEveryFlag) {
    std::string error;
    // Values may follow as the next argument or after an equals sign, and a repeated --click adds
    // an entry instead of replacing the first.
    auto o = CommandLine::Parse(
        {"--headless", "--size", "800x600", "--seconds=2.5", "--click", "Canvas/Play@1", "--click",
         "a@b@0.5", "--screenshot", "2:out/x.png", "--data-dir", "/tmp/d", "--server",
         "http://127.0.0.1:8080/", "--log", "run.log", "--realtime", "--engine-demo"},
        &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_FALSE(o->noDraw);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    ASSERT_EQ(o->clicks.size(), 2u);
    EXPECT_EQ(o->clicks[0].target, "Canvas/Play");
    EXPECT_EQ(o->clicks[1].target, "a@b");  // the time follows the last '@'
    EXPECT_DOUBLE_EQ(o->clicks[1].time, 0.5);
    ASSERT_EQ(o->screenshots.size(), 1u);
    EXPECT_EQ(o->screenshots[0].path, "out/x.png");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->server, "http://127.0.0.1:8080/");
    EXPECT_EQ(o->logFile, "run.log");
    EXPECT_TRUE(o->realtime);
    EXPECT_TRUE(o->engineDemo);

    auto nd = CommandLine::Parse({"--no-draw"}, &error);
    ASSERT_TRUE(nd);
    // Not drawing implies headless, but not the other way round: --headless alone left noDraw
    // false above.
    EXPECT_TRUE(nd->headless && nd->noDraw);
    // An absent --seconds stays empty, so it can be told apart from a run length of 0.
    EXPECT_FALSE(nd->seconds.has_value());
}

TEST(CommandLine, RejectsBadInputWithOneLine) {
    // Some rows are well formed but make no sense: a width of 0, a "nan" that an ordinary
    // less-than-zero test would let through, a screenshot from a run that draws nothing, and a
    // click at 2 seconds in a run of 1.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "800"},
        {"--size", "0x600"},
        {"--size"},
        {"--seconds", "-1"},
        {"--seconds", "soon"},
        {"--seconds", "nan"},
        {"--click", "Play"},
        {"--click", "@1"},
        {"--click", "Play@x"},
        {"--screenshot", "x.png"},
        {"--screenshot", "1:"},
        {"--data-dir"},
        {"--frobnicate"},
        {"stray"},
        {"--headless=yes"},
        {"--no-draw", "--screenshot", "1:a.png"},
        {"--seconds", "1", "--click", "Play@2"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, &error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(CommandLine, UnknownFlagsGoToTheFallback) {
    std::vector<std::pair<std::string, std::string>> seen;
    // Returning true accepts the flag. The views are copied into strings so that the list does not
    // depend on the parser's storage.
    auto fallback = [&](std::string_view flag, std::string_view value) {
        seen.emplace_back(flag, value);
        return flag == "--store" || flag == "--fast";
    };
    std::string error;
    auto o = CommandLine::Parse({"--store", "sandbox", "--fast", "--headless", "--push=on"}, &error,
                                fallback);
    EXPECT_FALSE(o);  // --push declined
    EXPECT_NE(error.find("--push=on"), std::string::npos);
    // Only three calls: --headless is known to the parser and is not offered. It is not taken as
    // the value of --fast either, which therefore arrives with an empty value.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"--store", "sandbox"}));
    EXPECT_EQ(seen[1], (std::pair<std::string, std::string>{"--fast", ""}));
    EXPECT_EQ(seen[2], (std::pair<std::string, std::string>{"--push", "on"}));
}

}  // namespace
}  // namespace mw
