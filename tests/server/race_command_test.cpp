/*
 * Runs the race command in process, handing RunRaceCommand an argument list and two string streams
 * so that exit code, normal output and error output can be checked separately. Successful output
 * is parsed back as JSON, and where the exact digits matter the raw text is searched instead.
 * Input for --player-hounds comes from temporary files that the tests write and remove themselves.
 * The exit codes checked here are 0 for an answer, 2 for refused arguments and 1 for a hounds file
 * that cannot be used.
 */
#include "server/RaceCommand.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "json/JSONObject.h"

namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// Both streams are new for each call and are read only after the command has returned, so one
// run's text cannot show up in another's.
CommandRun RaceCommand(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    int code = RunRaceCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// The process id in the name keeps test processes running side by side apart; within one process
// each caller must pick a different name. The caller removes the file.
std::string WriteTemp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() /
                ("race_command_" + std::to_string(::getpid()) + "_" + name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(path) << text;
    return path.string();
}

// Only this argument list starts with the word "race"; the other tests leave it out, so both forms
// have to work.
TEST(RaceCommandTest, PrintsTheWorkedRaceWithItsResult) {
    CommandRun run = RaceCommand(
        {"race", "--did", "123456", "--grade", "5", "--version", "1.6", "--rid", "654321"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    mw::JSONObject j = mw::JSONObject::parse(run.out);
    EXPECT_EQ(j["raceLength"], 575);
    EXPECT_EQ(j["trackCondition"], 0);
    EXPECT_EQ(j["location"], "Seaville Valley");
    EXPECT_EQ(j["barrierDrawList"], mw::JSONObject::parse("[3,7,8,2,4,1,6,5]"));
    EXPECT_EQ(j["scenerySeed"], 379282);
    EXPECT_EQ(j["positions"], mw::JSONObject::parse("[1,7,8,6,4,2,5,3]"));
    EXPECT_EQ(j["barriers"].size(), 8u);
    // Entries in barriers follow the box number, so box 1 is at index 0 and box 3, checked below,
    // at index 2.
    const mw::JSONObject& box1 = j["barriers"][0];
    EXPECT_EQ(box1["barrier"], 1);
    EXPECT_EQ(box1["name"], "Houndrambe");
    EXPECT_EQ(box1["weighting"].get<double>(), 45574.0);
    EXPECT_EQ(box1["scen"], 27);
    // Floats print as their shortest text, so they read back as the same float.
    EXPECT_NE(run.out.find("\"odds1\": 19.3,"), std::string::npos);
    // The comma is part of the search: 0.911 followed by further digits would not match.
    EXPECT_NE(run.out.find("\"jump\": 0.911,"), std::string::npos);
    EXPECT_NE(run.out.find("\"time\": 31.501001"), std::string::npos);
    EXPECT_EQ(static_cast<float>(j["barriers"][2]["time"].get<double>()), 34.201435f);
    EXPECT_NE(run.out.find("\"quin\": 116.3,"), std::string::npos);
    EXPECT_NE(run.out.find("\"tri\": 379.93"), std::string::npos);
}

// The field comes from --did, --grade and --version, so box 8 still has its hound; only the
// finishing order, dividends and times need --rid.
TEST(RaceCommandTest, WithoutResultSeedPrintsNoResult) {
    CommandRun run = RaceCommand({"--did", "123456", "--grade", "5", "--version", "1.6"});
    ASSERT_EQ(run.code, 0) << run.err;
    mw::JSONObject j = mw::JSONObject::parse(run.out);
    EXPECT_FALSE(j.contains("positions"));
    EXPECT_FALSE(j.contains("quin"));
    EXPECT_FALSE(j["barriers"][0].contains("time"));
    EXPECT_EQ(j["barriers"][7]["name"], "Nugget");
}

// The draw list starts 3, 7, so the first hound in the file gets box 3 (index 2) and the second
// gets box 7 (index 6). The list equals the one of the race without player hounds, so they fill
// boxes without changing the draw.
TEST(RaceCommandTest, PlayerHoundsTakeTheFirstBoxesDrawn) {
    std::string file = WriteTemp("hounds.json",
                                 R"([[501, "Mine", 7, "Ann", 1, 16711680, 0, 255, 80, 200000, 30],
                                     [502, "Yours", 8, "Bob", 2, 0, 0, 0, 60, 150000]])");
    CommandRun run = RaceCommand({"--did", "123456", "--grade", "5", "--version", "1.6",
                                  "--player-hounds", file, "--rid", "654321"});
    // Removed before the first ASSERT, which would leave the test early and the file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(run.code, 0) << run.err;
    mw::JSONObject j = mw::JSONObject::parse(run.out);
    EXPECT_EQ(j["barrierDrawList"], mw::JSONObject::parse("[3,7,8,2,4,1,6,5]"));
    EXPECT_EQ(j["barriers"][2]["name"], "Mine");
    EXPECT_EQ(j["barriers"][2]["weighting"].get<double>(), 200000.0);
    EXPECT_EQ(j["barriers"][6]["name"], "Yours");
    EXPECT_EQ(j["positions"].size(), 8u);
}

TEST(RaceCommandTest, BadArgumentsAndFiles) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    std::string notArray = WriteTemp("object.json", R"({"a": 1})");
    std::string shortHound = WriteTemp("short.json", R"([[1, "x"]])");
    std::string broken = WriteTemp("broken.json", "[[1,");
    // The value 4294967296 is 2^32, one more than an unsigned 32-bit number can hold, so it must
    // be refused rather than wrapped to 0.
    const std::vector<Case> cases = {
        {{"--grade", "5", "--version", "1.6"}, 2, "--did is required"},
        {{"--did", "1", "--version", "1.6"}, 2, "--grade is required"},
        {{"--did", "1", "--grade", "5"}, 2, "--version is required"},
        {{"--did", "abc", "--grade", "5", "--version", "1.6"}, 2, "--did must be"},
        {{"--did", "4294967296", "--grade", "5", "--version", "1.6"}, 2, "--did must be"},
        {{"--did", "1", "--grade", "5x", "--version", "1.6"}, 2, "--grade must be"},
        {{"--did", "1", "--grade", "5", "--version", "one"}, 2, "--version must be"},
        {{"--did", "1", "--grade", "5", "--version", "1.7"}, 2, "newer than this build"},
        {{"--did", "1", "--grade", "5", "--version", "1.6", "--rid", "x"}, 2, "--rid must be"},
        {{"--did", "1", "--grade", "5", "--version", "1.6", "--seed", "2"},
         2,
         "unknown option '--seed'"},
        {{"--did", "1", "--grade", "99", "--version", "1.6"}, 2, "--grade must be"},
        {{"--did", "1", "--grade", "0", "--version", "1.6"}, 2, "--grade must be"},
        {{"--did", "1", "--grade", "5", "--version"}, 2, "needs a value"},
        {{"--did", "1", "--did", "2", "--grade", "5", "--version", "1.6"}, 2, "given twice"},
        {{"--did", "1", "--grade", "5", "--version", "1.6", "--player-hounds", "/nonexistent/x"},
         1,
         "cannot read"},
        {{"--did", "1", "--grade", "5", "--version", "1.6", "--player-hounds", notArray},
         1,
         "not a JSON array"},
        {{"--did", "1", "--grade", "5", "--version", "1.6", "--player-hounds", broken},
         1,
         "not a JSON array"},
        {{"--did", "1", "--grade", "5", "--version", "1.6", "--player-hounds", shortHound},
         1,
         "element 0"},
    };
    // The checks are EXPECT, not ASSERT, so one bad case neither hides the rest nor skips the file
    // removal below.
    for (const auto& c : cases) {
        CommandRun run = RaceCommand(c.args);
        EXPECT_EQ(run.code, c.code) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Exactly one newline means that each failure is reported as a single line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    for (const auto& f : {notArray, shortHound, broken})
        std::filesystem::remove(f);
}

TEST(RaceCommandTest, HelpIsAnswered) {
    const CommandRun run = RaceCommand({"--help"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("usage: marrowind-server race"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

// An empty field is not a failed run: the exit code stays 0 and the boxes print with null names.
// Even with --rid there is no finishing order, and the reason goes to the error stream.
TEST(RaceCommandTest, FieldWithoutHoundsShowsEmptyBoxes) {
    CommandRun run = RaceCommand({"--did", "9", "--grade", "1", "--version", "1.6", "--rid", "5"});
    ASSERT_EQ(run.code, 0);
    mw::JSONObject j = mw::JSONObject::parse(run.out);
    EXPECT_TRUE(j["barriers"][0]["name"].is_null());
    EXPECT_FALSE(j.contains("positions"));
    EXPECT_NE(run.err.find("error:"), std::string::npos);
}

}  // namespace
