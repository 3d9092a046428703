/*
 * Checks that the server hands out the files under its web root and nothing from outside it. The
 * test builds a small site in a temporary directory, puts a secret file beside it, and starts a
 * server on that root. It then asks for plain, encoded, climbing and linked paths and compares
 * status, type and body.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerFixture;

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(WebRoot, ServesTheBuildAndNothingOutsideIt) {
    testing::TempDir dir;
    const auto root = dir.Path() / "web";
    Write(root / "index.html", "<!DOCTYPE html>index");
    // The length is given because the text starts with a zero byte, and a string built from the
    // bare literal would be empty.
    Write(root / "game.wasm", std::string("\0asm", 4));
    Write(root / "js" / "game.js", "var x;");
    Write(root / "game.data", "DATA");
    Write(dir.Path() / "secret.txt", "SECRET");
    // Two links lead out of the root, one to a file and one to a directory, and must be refused.
    // The third stays inside and must be served, so refusing every link would fail the test.
    std::filesystem::create_symlink(dir.Path() / "secret.txt", root / "link.txt");
    std::filesystem::create_directory_symlink(dir.Path(), root / "up");
    std::filesystem::create_symlink(root / "js" / "game.js", root / "inside.js");

    GameServerConfig config = ServerFixture::Cheap();
    config.webRoot = root.string();
    ServerFixture f(config);
    struct Case {
        const char* path;
        int status;
        const char* type;  // checked when status is 200
        std::string body;
    };
    // Dots, slashes and the backslash also come percent-encoded, since a check made before
    // decoding would miss them. The %00 row guards against a name that is cut at the zero byte and
    // then found as index.html. A directory without an index answers 404, with or without its
    // final slash.
    const std::vector<Case> cases = {
        {"/", 200, "text/html; charset=utf-8", "<!DOCTYPE html>index"},
        {"/index.html?v=3", 200, "text/html; charset=utf-8", "<!DOCTYPE html>index"},
        {"/game.wasm", 200, "application/wasm", std::string("\0asm", 4)},
        {"/js/game.js", 200, "text/javascript; charset=utf-8", "var x;"},
        {"/js%2Fgame.js", 200, "text/javascript; charset=utf-8", "var x;"},
        {"/game.data", 200, "application/octet-stream", "DATA"},
        {"/inside.js", 200, "text/javascript; charset=utf-8", "var x;"},
        {"/js/", 404, "", ""},
        {"/js", 404, "", ""},
        {"/missing.png", 404, "", ""},
        {"/../secret.txt", 404, "", ""},
        {"/js/../../secret.txt", 404, "", ""},
        {"/%2e%2e/secret.txt", 404, "", ""},
        {"/js/..%2F..%2Fsecret.txt", 404, "", ""},
        {"/%2E%2E%5Csecret.txt", 404, "", ""},
        {"/index.html%00.png", 404, "", ""},
        {"/link.txt", 404, "", ""},
        {"/up/secret.txt", 404, "", ""},
        {"/account/nothing", 404, "", ""},
    };
    for (const auto& c : cases) {
        auto client = f.NewClient();
        const auto res = client->Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        // Checked for every status, as an error page must not carry the secret either.
        EXPECT_EQ(res->body.find("SECRET"), std::string::npos) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
            EXPECT_EQ(res->body, c.body) << c.path;
        }
    }
    // The scripts are still the scripts.
    EXPECT_EQ(f.Post(ServerFixture::WithEnvelope("createGuest.php", "")).status, 200);
    // A script address asked for with GET gets 405, not the 404 of a missing file, so the web root
    // has not taken over those paths.
    EXPECT_EQ(f.NewClient()->Get("/app/createGuest.php")->status, 405);
}

}  // namespace
}  // namespace mw::server
