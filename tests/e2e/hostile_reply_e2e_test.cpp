#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "tests/e2e/session_fixture.h"
#include "tests/engine/gzip_reply.h"

namespace mw::e2e {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

TEST_F(SessionFixture, ReplyInflatingTo512MiBFailsLikeANetworkErrorInBoundedMemory) {
    StubServer stub;
    // Half a megabyte on the wire. Sent as octet-stream so that the stand-in does not compress
    // it a second time; the client reads every body whatever its type.
    const std::string bomb = testing::GzipOfZeros(512 * kMiB);
    ASSERT_LT(bomb.size(), kMiB);
    stub.server.Post("/app/getRaces.php", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomb, "application/octet-stream");
    });
    StartClient(stub.Url());
    ASSERT_TRUE(testing::ResetPeakMemory());
    const size_t before = testing::PeakMemoryBytes();
    bool ran = false;
    gm().RequestAPI(
        "getRaces.php", [&](const JSONObject&) { ran = true; }, {}, true, std::nullopt, true);
    ASSERT_TRUE(PumpUntil([] { return GameMessage::IsShown(); }));
    const size_t peak = testing::PeakMemoryBytes();
    EXPECT_EQ(GameMessage::currentMsg.body, "This game requires a working internet connection.");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(Loading::IsShown());
    const std::string log = ClientLog();
    EXPECT_NE(log.find("reply larger than 4194304 bytes, refused\nfailed retrying\n"),
              std::string::npos)
        << log;
    // What the request cost on top of the client already running (which under the sanitizers
    // is itself above 100 MiB; scripts/reply_bomb.sh measures the whole client in a Release
    // build). Without the limit the body alone would be 512 MiB.
    std::cout << "peak memory " << peak / kMiB << " MiB, " << (peak - before) / kMiB
              << " MiB more than before the request\n";
    EXPECT_LT(peak - before, 100 * kMiB);
}

TEST_F(SessionFixture, LongReplyIsUsedWholeAndLoggedCutShortWithItsLength) {
    StubServer stub;
    const std::string pad(kMiB, 'x');
    const std::string body = R"({"pad":")" + pad + R"(","tok":"secret-token"})";
    stub.server.Post("/app/big.php", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    StartClient(stub.Url());
    std::string got;
    gm().RequestAPI(
        "big.php", [&](const JSONObject& r) { got = json::GetString(r, "pad"); }, {}, false,
        std::nullopt, false);
    ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, pad);
    EXPECT_EQ(player().auth_token, "secret-token");
    std::istringstream log(ClientLog());
    std::string line, result;
    while (std::getline(log, line)) {
        EXPECT_LT(line.size(), 4200u) << line.substr(0, 80);
        if (line.rfind("Request Result = ", 0) == 0)
            result = line;
    }
    // The line is cut after the secret's value is left out: its length is the redacted one.
    const std::string prefix = "Request Result = ";
    const size_t whole = prefix.size() + body.size() - std::string("secret-token").size();
    EXPECT_EQ(result, prefix + body.substr(0, Utils::kLongestLogLine - prefix.size()) + "... (" +
                          std::to_string(whole) + " bytes in all)")
        << result.substr(0, 40) << "..." << result.substr(result.size() - 60);
    EXPECT_EQ(ClientLog().find("secret-token"), std::string::npos);
}

}  // namespace
}  // namespace mw::e2e
