/*
 * Runs the server program as a child process and checks what a caller outside it can see: the port
 * it reports, a served request and its exit codes. Stop must end in exit code 0, and arguments the
 * parser refuses in 2.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "json/JSONObject.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerProcess;

TEST(ServerProcess, WritesItsPortServesAndStopsOnSigterm) {
    ServerProcess server;
    const int port = server.Port();
    ASSERT_GT(port, 0);
    EXPECT_TRUE(std::filesystem::is_directory(server.Dir().Path() / "outbox"));
    {
        // The block closes the client's connection before the server is told to stop.
        httplib::Client client("127.0.0.1", port);
        auto res = client.Post("/app/createGuest.php?ver=1.6&pfrm=1&chc=1", "",
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_TRUE(json::Has(json::Parse(res->body), "tok"));
    }
    EXPECT_EQ(server.Stop(), 0);
}

TEST(ServerProcess, BadArgumentsExitWithTwo) {
    // The first command lacks --db, the second has a port below zero; asking for help counts as
    // success.
    EXPECT_EQ(ServerProcess::WaitExit(ServerProcess::Spawn({"--port", "0"})), 2);
    EXPECT_EQ(ServerProcess::WaitExit(ServerProcess::Spawn({"--db", "x.db", "--port", "-1"})), 2);
    EXPECT_EQ(ServerProcess::WaitExit(ServerProcess::Spawn({"--help"})), 0);
}

}  // namespace
}  // namespace mw::server
