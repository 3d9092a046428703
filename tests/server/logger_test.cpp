#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/Logger.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

// Past the size limit the log moves to FILE.1, older files move up, and only `keep` of them
// stay; nothing is lost from the files that are kept.
TEST(Logger, RotatesBySizeAndKeepsTheNewestFiles) {
    testing::TempDir dir;
    const std::string path = (dir.Path() / "server.log").string();
    {
        Logger log(path, 1000, 2);
        for (int i = 0; i < 100; ++i) {
            log.Line("request " + std::to_string(i) + " " + std::string(40, 'x'));
        }
    }
    std::string all;
    for (const std::string suffix : {".2", ".1", ""}) {
        const std::string file = path + suffix;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_LE(std::filesystem::file_size(file), 1000u) << file;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".3"));
    EXPECT_NE(all.find("request 99 "), std::string::npos);
    // The kept files hold the newest lines, in order, without a gap.
    const size_t first = all.find("request ");
    const int oldest = std::stoi(all.substr(first + 8));
    for (int i = oldest; i < 100; ++i) {
        EXPECT_NE(all.find("request " + std::to_string(i) + " "), std::string::npos) << i;
    }
    EXPECT_GT(oldest, 0);
}

}  // namespace
}  // namespace mw::server
