/*
 * Checks how the game's settings are put together: built-in defaults first, then the file beside
 * the executable, then the one in the data folder, each replacing just the keys it holds with
 * valid values. A rejected file or value leaves the earlier layer standing and adds an error
 * naming its source. Tests of the layering write real files and call Load, while those that need
 * the errors call Merge directly. A server override can then replace the addresses, and
 * Config::Apply makes the result visible to the rest of the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/BuildAddresses.h"
#include "core/Config.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class ConfigSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest's seed is 0 unless the tests are shuffled, so the test's name is what keeps
        // these folders apart. The path can therefore repeat from run to run, and leftovers are
        // removed before the folders are made.
        root = fs::temp_directory_path() /
               ("mw_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(exeDir());
        fs::create_directories(dataDir());
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path exeDir() const { return root / "bin"; }
    fs::path dataDir() const { return root / "data"; }
    static void Write(const fs::path& dir, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // following Load reads it.
        std::ofstream(dir / BuildAddresses::fileName, std::ios::binary) << text;
    }
    fs::path root;
};

TEST_F(ConfigSettings, DefaultsPointAtALocalServer) {
    // Both folders exist but hold no settings file, so what comes back is the defaults alone.
    BuildAddresses s = BuildAddresses::Load(exeDir(), dataDir());
    EXPECT_EQ(s.appURL, "http://127.0.0.1:8080/app/");
    EXPECT_EQ(s.chatAPI, "http://127.0.0.1:8080/chat/");
    EXPECT_EQ(s.baseURL, "http://127.0.0.1:8080/");
    EXPECT_TRUE(s.devAccountPassword.empty());
}

TEST_F(ConfigSettings, DataFolderWinsKeyByKeyOverTheFileBesideTheExecutable) {
    Write(exeDir(), R"({"appURL":"https://exe.example/app/","supportEmail":"exe@x.y",
                        "devAccountPassword":"from-exe","products":["a"]})");
    Write(dataDir(), R"({"appURL":"https://data.example/app","products":["b","c"]})");
    BuildAddresses s = BuildAddresses::Load(exeDir(), dataDir());
    EXPECT_EQ(s.appURL, "https://data.example/app/");  // trailing slash added
    EXPECT_EQ(s.supportEmail, "exe@x.y");
    EXPECT_EQ(s.devAccountPassword, "from-exe");
    EXPECT_EQ(s.chatAPI, "http://127.0.0.1:8080/chat/");
    // An array is replaced as a whole, not joined: the result is b and c, without the a from the
    // executable's file.
    EXPECT_EQ(s.values["products"], JSONObject::parse(R"(["b","c"])"));
    // The raw values hold the corrected address too, with its slash, so both ways of reading the
    // setting agree.
    EXPECT_EQ(s.values["appURL"], "https://data.example/app/");
}

TEST_F(ConfigSettings, BadFilesAndValuesFallBackWithoutStopping) {
    struct Case {
        const char* text;
        const char* wantAppURL;
        size_t wantErrors;
    };
    // The first three texts do not parse, the fourth is valid JSON but not an object, and the next
    // two have a wrong type and a scheme that is not accepted. Comments are allowed, so the last
    // one loads without an error.
    const Case cases[] = {
        {"", "https://exe.example/app/", 1},
        {"{\"appURL\": \"https://trunc", "https://exe.example/app/", 1},
        {"not json at all", "https://exe.example/app/", 1},
        {"[1,2,3]", "https://exe.example/app/", 1},
        {R"({"appURL": 7})", "https://exe.example/app/", 1},
        {R"({"appURL": "ftp://evil/app/"})", "https://exe.example/app/", 1},
        {"// comments are fine\n{\"appURL\": \"https://ok/app/\"}", "https://ok/app/", 0},
    };
    for (const Case& c : cases) {
        BuildAddresses s = BuildAddresses::Defaults();
        std::vector<std::string> errors;
        // A good address is merged first, so that falling back can be told apart from resetting: a
        // bad second layer must leave this address, not the local default.
        s.Merge(R"({"appURL":"https://exe.example/app/"})", "exe", errors);
        ASSERT_TRUE(errors.empty());
        s.Merge(c.text, "data", errors);
        EXPECT_EQ(s.appURL, c.wantAppURL) << c.text;
        ASSERT_EQ(errors.size(), c.wantErrors) << c.text;
        if (!errors.empty()) {
            // rfind with position 0 can match only at the start, so this asks whether the error
            // begins with the name passed to Merge.
            EXPECT_EQ(errors[0].rfind("data: ", 0), 0u) << errors[0];
        }
    }
}

TEST_F(ConfigSettings, ReplySizeLimitTakesWholeByteCountsInItsRange) {
    struct Case {
        const char* text;
        size_t want;
        size_t wantErrors;
    };
    constexpr size_t kDefault = HttpClient::kDefaultMaxReplyBytes;
    // Both ends of the range are accepted, 65536 and 268435456, and one byte beyond either is
    // refused. The number must also be written as an integer: 1e6 is whole but parses as floating
    // point, and a quoted number is a string. A refused value leaves the default and adds one
    // error.
    const Case cases[] = {
        {R"({})", kDefault, 0},
        {R"({"maxReplyBytes": 1048576})", 1048576, 0},
        {R"({"maxReplyBytes": 65536})", 65536, 0},
        {R"({"maxReplyBytes": 268435456})", 268435456, 0},
        {R"({"maxReplyBytes": 65535})", kDefault, 1},
        {R"({"maxReplyBytes": 268435457})", kDefault, 1},
        {R"({"maxReplyBytes": 0})", kDefault, 1},
        {R"({"maxReplyBytes": -1})", kDefault, 1},
        {R"({"maxReplyBytes": 1e6})", kDefault, 1},
        {R"({"maxReplyBytes": "1048576"})", kDefault, 1},
    };
    for (const Case& c : cases) {
        BuildAddresses s = BuildAddresses::Defaults();
        std::vector<std::string> errors;
        s.Merge(c.text, "data", errors);
        EXPECT_EQ(s.maxReplyBytes, c.want) << c.text;
        EXPECT_EQ(errors.size(), c.wantErrors) << c.text;
    }
}

TEST_F(ConfigSettings, MalformedDataFileKeepsTheExecutablesFile) {
    Write(exeDir(), R"({"chatAPI":"https://exe.example/chat/"})");
    Write(dataDir(), "{\"chatAPI\":");
    EXPECT_EQ(BuildAddresses::Load(exeDir(), dataDir()).chatAPI, "https://exe.example/chat/");
    // A folder in place of the file is skipped like a missing one.
    fs::remove(dataDir() / BuildAddresses::fileName);
    // The broken file has to be removed first, since a folder cannot be created where a file of
    // that name exists.
    fs::create_directories(dataDir() / BuildAddresses::fileName);
    EXPECT_EQ(BuildAddresses::Load(exeDir(), dataDir()).chatAPI, "https://exe.example/chat/");
}

TEST_F(ConfigSettings, ServerOverrideSetsAppAndChatAddresses) {
    BuildAddresses s = BuildAddresses::Defaults();
    EXPECT_TRUE(s.ApplyServer("http://127.0.0.1:41234/"));
    EXPECT_EQ(s.appURL, "http://127.0.0.1:41234/app/");
    EXPECT_EQ(s.chatAPI, "http://127.0.0.1:41234/chat/");
    EXPECT_EQ(s.baseURL, "http://127.0.0.1:41234/");
    // An address without a scheme is refused, as is an empty one, and the addresses set by the
    // earlier call stay in place.
    EXPECT_FALSE(s.ApplyServer("127.0.0.1:9"));
    EXPECT_FALSE(s.ApplyServer(""));
    EXPECT_EQ(s.appURL, "http://127.0.0.1:41234/app/");
}

TEST_F(ConfigSettings, CommittedSettingsFileIsValid) {
    std::ifstream in(fs::path(MARROWIND_SOURCE_DIR) / BuildAddresses::fileName);
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BuildAddresses s = BuildAddresses::Defaults();
    std::vector<std::string> errors;
    // Merged directly instead of through Load, so that a bad key in the committed file shows up as
    // an error here and is not silently replaced by a default.
    s.Merge(text, "committed", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(s.devAccountEmail.empty());
    EXPECT_FALSE(s.devAccountPassword.empty());
    EXPECT_FALSE(s.supportEmail.empty());
}

TEST(ConfigValues, FixedValuesAndAppliedSettings) {
    EXPECT_EQ(Config::raceVersion, "1.6");
    EXPECT_EQ(Config::platform, 1);
    EXPECT_EQ(Config::raceLengthScale, 180.0f);
    EXPECT_EQ(Config::chatRoom, "marrowindGeneral");
    BuildAddresses s = BuildAddresses::Defaults();
    // Given without a trailing slash, unlike the override test above; both forms must lead to a
    // single slash before app and chat.
    s.ApplyServer("https://games.example");
    Config::Apply(s);
    EXPECT_EQ(Config::appURL(), "https://games.example/app/");
    EXPECT_EQ(Config::chatAPI(), "https://games.example/chat/");
    // Applied settings are shared by the whole process, so the defaults are put back for the tests
    // that run afterwards.
    Config::Apply(BuildAddresses::Defaults());
}

}  // namespace
}  // namespace mw
