#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "json/JSONObject.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

pid_t Spawn(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string exe = MARROWIND_SERVER_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProcess, WritesItsPortServesAndStopsOnSigterm) {
    testing::TempDir dir;
    const std::string portFile = (dir.Path() / "port").string();
    const pid_t pid = Spawn({"--db", (dir.Path() / "p.db").string(), "--port", "0", "--port-file",
                             portFile, "--log", (dir.Path() / "p.log").string(), "--outbox",
                             (dir.Path() / "outbox").string()});
    int port = 0;
    for (int i = 0; i < 200 && port == 0; ++i) {
        std::ifstream in(portFile);
        in >> port;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_GT(port, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "outbox"));
    {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Post("/app/createGuest.php?ver=1.6&pfrm=1&chc=1", "",
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_TRUE(json::Has(json::Parse(res->body), "tok"));
    }
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
}

TEST(ServerProcess, BadArgumentsExitWithTwo) {
    EXPECT_EQ(WaitExit(Spawn({"--port", "0"})), 2);
    EXPECT_EQ(WaitExit(Spawn({"--db", "x.db", "--port", "-1"})), 2);
    EXPECT_EQ(WaitExit(Spawn({"--help"})), 0);
}

}  // namespace
}  // namespace mw::server
